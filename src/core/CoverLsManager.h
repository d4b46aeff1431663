#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"

namespace eng {
class Button;
}

namespace game {

// The hub: creates the long-lived manager group on the first visit, opens the activities
// from the level selection and holds the album back while it is empty.
class CoverLsManager : public eng::Component {
 public:
  static inline CoverLsManager* instance = nullptr;
  const eng::Template* UnivManager = nullptr;
  eng::Button* AlbumBtn = nullptr;
  bool canAcessAlbum = true;

  void ChangeScene(int SceneIndex);

  void created() override;
  void first_frame() override;
  const char* type_name() const override { return "CoverLsManager"; }
};

}  // namespace game
