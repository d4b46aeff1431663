#pragma once
// A small activity of the tests' own, added to the game's build table as a program would add
// one: the brooch, a big stone and a small stone picked from the ring's pictures. Two
// categories, one save file, nothing of the game's own code changed for it.
#include <array>
#include <string>

#include "core/Activity.h"
#include "core/SceneTable.h"
#include "platform/Component.h"

namespace eng {
class Image;
}

namespace brooch {

inline constexpr int kCategories = 2;
inline constexpr int kItems = 4;
inline constexpr const char* kSaveFile = "Brooch.txt";

// The scene's manager: the working choice of each category, kept in the save store's row of
// the brooch's own file.
class BroochManager : public eng::Component, public game::Activity {
 public:
  std::array<eng::Image*, kCategories> Layers{};
  std::array<eng::Image*, kItems> Items{};  // the item buttons' pictures, of the open category
  int CurrentCategory = 0;
  std::array<int, kCategories> Choice{-1, -1};

  void OpenCategory(int category);
  void ChooseItem(int item);
  void ResetBrooch();

  void Save() override;
  void created() override;
  void destroyed() override;
  const char* type_name() const override { return "BroochManager"; }

 private:
  void Show(int category);
};

// The picture of item `item` of a category.
std::string ItemPicture(int category, int item);

// The brooch's row of the build table: after the game's own scenes, its button on the level page.
game::SceneRow Row();

}  // namespace brooch
