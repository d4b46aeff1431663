/*
 * Builds a scene in which the player puts two kinds of stone on a brooch, and describes that scene
 * to the game. A category button sets CurrentCategory and swaps the item pictures; an item button
 * then stores its number in Choice for that category and redraws the layer, with -1 meaning no
 * stone. created() takes Choice from the save store and Save() copies it back. Row() ties the
 * builder, the pictures to load and the save file together.
 */
#include "Brooch.h"

#include <cstdint>
#include <vector>

#include "core/DataManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Resources.h"
#include "scenes/kit.h"

namespace brooch {

namespace {

// Both tables are indexed by category, so their order must agree. The folders end in a slash
// because ItemPicture() adds the number directly: category 1, item 0 is "Ring/SmallStones/0".
const char* const kFolders[kCategories] = {"Ring/BigStones/", "Ring/SmallStones/"};
const char* const kIcons[kCategories] = {"Ring/Categories/3", "Ring/Categories/4"};
constexpr const char* kBackground = "Backgrounds/Ring";

}  // namespace

std::string ItemPicture(int category, int item) { return kFolders[category] + std::to_string(item); }

void BroochManager::created() {
  Activity::Open(*this);
  // The save store read the brooch's file with the game's own; its values are checked here
  // against the brooch's items, as each activity checks its own.
  if (auto* store = game::DataManager::instance) {
    const auto& saved = store->Data[game::DataManager::SlotIndexOf(kSaveFile)];
    // Stops at the shorter of the two lengths, so a short saved list leaves the other choices as
    // they were. A number outside -1 to kItems - 1 is passed over as well.
    for (int c = 0; c < kCategories && c < static_cast<int>(saved.size()); ++c)
      if (saved[c] >= -1 && saved[c] < kItems) Choice[c] = saved[c];
  }
  for (int c = 0; c < kCategories; ++c) Show(c);
}

void BroochManager::destroyed() { Activity::Close(*this); }

void BroochManager::OpenCategory(int category) {
  CurrentCategory = category;
  for (int i = 0; i < kItems; ++i)
    if (Items[i]) Items[i]->set_sprite(engine().resources().load_sprite(ItemPicture(category, i)));
}

// Works on the category opened last, so OpenCategory() decides which layer changes.
void BroochManager::ChooseItem(int item) {
  Choice[CurrentCategory] = item;
  Show(CurrentCategory);
}

void BroochManager::ResetBrooch() {
  Choice.fill(-1);
  for (int c = 0; c < kCategories; ++c) Show(c);
}

void BroochManager::Show(int category) {
  eng::Image* layer = Layers[category];
  if (!layer) return;
  const int item = Choice[category];
  // With no stone the layer is hidden and its old sprite stays, since -1 has no picture to load.
  layer->object().set_active(item >= 0);
  if (item >= 0) layer->set_sprite(engine().resources().load_sprite(ItemPicture(category, item)));
}

// Runs when the player leaves through the bar and on pause and quit, as every activity's save:
// the store writes its files at pause and quit.
void BroochManager::Save() {
  if (auto* store = game::DataManager::instance)
    store->Data[game::DataManager::SlotIndexOf(kSaveFile)].assign(Choice.begin(), Choice.end());
}

namespace {

void build(eng::Engine& e) {
  using namespace scenes;
  main_camera(e);
  eng::InputReceiver* input = nullptr;
  eng::Object& ui = canvas(e, "Canvas", 0, &input);
  background(ui, kBackground);

  auto& manager = e.create_object("BroochManager").add<BroochManager>();
  eng::Object& brooch = ui.add_child("Brooch");
  manager.Layers[0] = &picture(brooch, "BigStone", ItemPicture(0, 0), {0, 150}, {220, 220});
  manager.Layers[1] = &picture(brooch, "SmallStone", ItemPicture(1, 0), {0, -10}, {90, 90});
  // The stones are only drawn; they must not catch presses meant for something else.
  for (eng::Image* layer : manager.Layers) layer->raycast_target = false;

  for (int c = 0; c < kCategories; ++c)
    button(ui, "Category" + std::to_string(c), kIcons[c], {-120 + 240.f * c, -480}, {150, 150},
           [&manager, c] { manager.OpenCategory(c); });
  // The x positions run from -240 in steps of 160, so item 1 is at -80. The handlers hold the
  // manager by reference, and it must live as long as the buttons.
  for (int i = 0; i < kItems; ++i) {
    eng::Button& item = button(ui, "Item" + std::to_string(i), ItemPicture(0, i), {-240 + 160.f * i, -290}, {120, 120},
                               [&manager, i] { manager.ChooseItem(i); });
    manager.Items[i] = item.object().get<eng::Image>();
  }

  // The shared buttons its row shows; the bar adds their shared behaviour when the scene loads.
  pin_to(button(ui, "Done", "UI/Buttons/Done", {285, 565}, {100, 102}).object(), {1, 1});
  pin_to(
      button(ui, "Reset", "UI/Buttons/Reset", {-285, 565}, {100, 102}, [&manager] { manager.ResetBrooch(); }).object(),
      {0, 1});
  transitions(e, input);
}

// Lists the items of both categories, since OpenCategory() can ask for either set at a press.
std::vector<std::string> pictures(eng::Engine&) {
  std::vector<std::string> out{kBackground, "UI/Buttons/Done", "UI/Buttons/Reset"};
  for (int c = 0; c < kCategories; ++c) {
    out.push_back(kIcons[c]);
    for (int i = 0; i < kItems; ++i) out.push_back(ItemPicture(c, i));
  }
  for (const std::string& p : scenes::transition_pictures()) out.push_back(p);
  return out;
}

}  // namespace

// The button names must match the objects made in build(), and the two defaults are one empty
// choice for each category.
game::SceneRow Row() {
  return {.Name = "Brooch",
          .ActivityName = "Brooch",
          .Build = build,
          .Preload = pictures,
          .Level = game::LevelButton{"UI/Levels/6", "Brooch", {0.5f, -0.9f}},
          .UniversalButtons = {"Done", "Reset"},
          .SaveFiles = {kSaveFile},
          .SlotFiles = {{.Name = kSaveFile, .Defaults = {-1, -1}}}};
}

}  // namespace brooch
