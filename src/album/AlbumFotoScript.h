#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace eng {
class Button;
class Image;
struct Sprite;
}  // namespace eng

namespace game {

// One page of the album: a picture and its delete button "DeleteFoto" + Index.
class AlbumFotoScript : public eng::Component {
 public:
  std::string Path;
  eng::Image* AlbumFoto = nullptr;
  eng::Button* DeleteFoto = nullptr;
  int Index = 0;  // the page's place in the album, kept current as earlier pages go

  void InitializeAlbumFoto(std::shared_ptr<eng::Sprite> picture, std::string path, int index);
  // The page moved to place `index`; its delete button is renamed after it.
  void SetIndex(int index);
  std::shared_ptr<eng::Sprite> Picture() const;

  const char* type_name() const override { return "AlbumFotoScript"; }
};

}  // namespace game
