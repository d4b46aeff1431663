// The ring designer: the ring on its stand, the small stones on its shoulders, the trash can,
// the stone options panel, the item panel with its paging arrows and the category bar.
#include "core/Catalogue.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "core/SecondaryButtonsNavigation.h"
#include "core/TutorialManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "ring/MoveStonesScript.h"
#include "ring/OptiuniPietreController.h"
#include "ring/RingMainButtonController.h"
#include "ring/RingMainButtonDelegate.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"
#include "ring/RingSecondaryDelegate.h"
#include "ring/SmallStoneScript.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "snapshot/ScreenShotFrame.h"

namespace scenes {

using namespace eng;
using game::OptiuniPietreController;

namespace {

// The ring's 720 x 720 frame, drawn smaller and a little left of centre, clear of the item
// panel; the band's body is centred at (360, 270) of the frame.
constexpr float kRingScale = 0.85f;
constexpr Vec2 kRingCentre{-30, -75};  // on the cushion of the background
// The stone layer's origin in the frame: the top of the band's upper arc, so that the band the
// placement test allows (falling a unit for every four outward) lies along its shoulders.
constexpr Vec2 kStoneLayer{360, 420};
constexpr float kStoneSize = 44;  // layer units; scaled 0.5 to 1.5 by the options panel
// On the stage, clear of the band and of the buttons on the left edge.
constexpr Vec2 kTrashCan{-222, 70};

constexpr const char* kTrashCanArt = "UI/TrashCan";
constexpr const char* kOptionsPanelArt = "UI/Panels/StoneOptions";
constexpr const char* kRotateLeftArt = "UI/Buttons/RotateLeft";
constexpr const char* kRotateRightArt = "UI/Buttons/RotateRight";

Image& native_layer(Object& parent, const std::string& name) {
  Object& o = parent.add_child(name);
  auto& img = o.add<Image>();
  img.native = true;
  img.raycast_target = false;
  return img;
}

struct Stage {
  Image* base = nullptr;
  Image* top = nullptr;
  Image* big = nullptr;
  Object* stones = nullptr;
  Image* dummy = nullptr;
  Object* trash = nullptr;
};

// The stage the camera sees: the ring, its stone layer with the drop marker and the drag
// preview, and the trash can. Stones are pressed and dragged on it, so it takes input.
Stage stage_step(Engine& e) {
  Object& stage = world_canvas(e, "Stage");
  stage.add<InputReceiver>();
  background(stage, art::kBackground[game::kRing]);
  Stage s;
  Object& ring = stage.add_child("Ring");
  ring.rect().size_delta = {0, 0};
  ring.rect().pivot = {0, 0};
  ring.set_local_position({kRingCentre.x - 360 * kRingScale, kRingCentre.y - 270 * kRingScale, 0});
  ring.set_local_scale({kRingScale, kRingScale, 1});
  s.base = &native_layer(ring, "RingBase");
  s.top = &native_layer(ring, "RingTop");
  s.big = &native_layer(ring, "RingStoneBig");
  Object& layer = ring.add_child("SmallStones");
  layer.rect().size_delta = {0, 0};
  layer.set_local_position({kStoneLayer.x, kStoneLayer.y, 0});
  s.stones = &layer;
  // Where a stone dropped from the panel lands inside the band; it shows nothing.
  Object& marker = layer.add_child("DummyImage");
  marker.rect().size_delta = {4, 4};
  marker.set_local_position({0, -15, 0});
  Image& dummy = picture(layer, "DummyPiatra", "", {0, 0}, {kStoneSize, kStoneSize});
  dummy.raycast_target = false;
  dummy.object().set_active(false);
  s.dummy = &dummy;
  Image& trash = picture(stage, "TrashCan", kTrashCanArt, kTrashCan, {100, 113});
  trash.raycast_target = false;
  s.trash = &trash.object();
  return s;
}

Template stone_prefab() {
  return {"Stone", [](Object& root) {
            root.rect().size_delta = {kStoneSize, kStoneSize};
            root.add<Image>();
            root.add<game::SmallStoneScript>();
          }};
}

void particles_step(Engine& e) {
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  pm.SpawnPositions = {{kRingCentre.x / 128.f, kRingCentre.y / 128.f}};
  pm.SpawnSizes = {0.5f};
}

// The item panel, high on the right edge like the nail salon's: four items show, the arrows
// at its ends page the other four.
constexpr float kPanelScale = 0.62f;
constexpr int kItems = 8;
constexpr int kItemsShown = 4;

struct Panel {
  Object* anchor = nullptr;
  game::SecondaryButtonsNavigation* nav = nullptr;
  std::vector<Button*> arrows;
};

Panel item_panel_step(Object& ui, const std::shared_ptr<const game::_data_ring_string>& ring, Image& dummy) {
  game::RingSecondaryControler* items = nullptr;
  ItemPanel panel = item_panel(ui, kItems, [&](Object& p) { items = &p.add<game::RingSecondaryControler>(); });
  Object& anchor = *panel.panel->parent();
  anchor.set_local_scale({kPanelScale, kPanelScale, 1});
  anchor.set_local_position({0, 210, 0});
  panel.list->object().rect().size_delta = {176, kItemsShown * 170.f};
  for (size_t j = 0; j < panel.items.size(); ++j) {
    Button& b = *panel.items[j];
    // The ring counts its items from 1.
    b.object().set_name("Item" + std::to_string(j + 1));
    auto& d = b.object().add<game::RingSecondaryDelegate>();
    d.ButtonIndex = static_cast<int>(j) + 1;
    d.ButtonImage = b.object().get<Image>();
    items->SecondaryButtons.push_back(&b);
  }
  Animator& slide = *panel.slide;
  slide.add_state(
      {"RingSecondaryAnimationOn", 0.5f, false, {{"", AnimProperty::PositionX, {{0, 120}, {0.5f, -108}}}}, {}});
  slide.add_state(
      {"RingSecondaryAnimationOff", 0.5f, false, {{"", AnimProperty::PositionX, {{0, -108}, {0.5f, 120}}}}, {}});
  slide.play("Closed");
  items->SecondaryButtonsAnimator = &slide;
  items->SecondaryButtonsScrollRect = panel.list;
  items->content = panel.list->content;
  items->RingData = ring;
  items->Glow = panel.glow;
  items->DummyPiatra = &dummy;

  Button& up = button(*panel.panel, "UpOrLeft", "UI/Arrows/Up", {0, 372}, {90, 60});
  Button& down = button(*panel.panel, "DownOrRight", "UI/Arrows/Down", {0, -372}, {90, 60});
  auto& nav = panel.panel->add<game::SecondaryButtonsNavigation>();
  nav.DirectionOfTravel = game::SecondaryButtonsNavigation::DirectionsOfTravel::Vertical;
  nav.UpOrLeft = &up;
  nav.DownOrRight = &down;
  nav.Scroll = panel.list;
  nav.content = panel.list->content;
  nav.AmountToMove = kItemsShown * 170;
  // The list pages only while the panel is open and still.
  nav.CanPage = [items] { return items->Still(); };
  return {&anchor, &nav, {&up, &down}};
}

// The options panel slides in from the left edge, above the category bar, while a stone is
// current: the stone's picture, bigger and smaller, turn left and right, and the four moves
// (a tap moves a step, holding keeps moving).
OptiuniPietreController& options_step(Object& ui) {
  // Its origin at the screen's lower-left corner, rising with the category bar; on a screen
  // narrower than the panel and its margins, the whole of it shrinks toward that corner.
  Object& anchor = ui.add_child("StoneOptionsAnchor");
  anchor.rect().size_delta = {0, 0};
  anchor.set_local_position({-Canvas::kReferenceWidth / 2, -Canvas::kReferenceHeight / 2, 0});
  pin_to(anchor, {0, 0});
  fit_from_left_edge(anchor, 600);
  Image& back = picture(anchor, "StoneOptions", kOptionsPanelArt, {-540, 310}, {560, 190});
  Object& panel = back.object();
  auto& c = panel.add<OptiuniPietreController>();
  Image& target = picture(panel, "TargetImage", "", {-205, 0}, {56, 56});
  target.raycast_target = false;
  c.TargetImage = &target;
  c.ZoomInBtn = &button(panel, "ZoomInBtn", art::kZoomIn, {-105, 44}, {76, 78});
  c.ZoomOutBtn = &button(panel, "ZoomOutBtn", art::kZoomOut, {-105, -44}, {76, 78});
  c.RotateLeftBtn = &button(panel, "RotateLeftBtn", kRotateLeftArt, {-20, 44}, {76, 78});
  c.RotateRightBtn = &button(panel, "RotateRightBtn", kRotateRightArt, {-20, -44}, {76, 78});
  using D = OptiuniPietreController::Directions;
  auto move = [&](const char* name, const char* arrow, Vec2 at, D d) {
    Button& b = button(panel, name, arrow, at, {70, 74});
    b.object().add<game::MoveStonesScript>().Direction = d;
    return &b;
  };
  c.MoveUpBtn = move("MoveUpBtn", "UI/Arrows/Up", {150, 48}, D::Up);
  c.MoveDownBtn = move("MoveDownBtn", "UI/Arrows/Down", {150, -48}, D::Down);
  c.MoveLeftBtn = move("MoveLeftBtn", art::kArrowLeft, {75, 0}, D::Left);
  c.MoveRightBtn = move("MoveRightBtn", art::kArrowRight, {225, 0}, D::Right);
  auto& a = panel.add<Animator>();
  const float shown = 300, hidden = -540;  // its middle from the left edge
  a.add_state({"Hidden", 1, false, {{"", AnimProperty::PositionX, {{0, hidden}}}}, {}});
  a.add_state({"OptionsOn", 0.5f, false, {{"", AnimProperty::PositionX, {{0, hidden}, {0.5f, shown}}}}, {}});
  a.add_state({"OptionsOff", 0.5f, false, {{"", AnimProperty::PositionX, {{0, shown}, {0.5f, hidden}}}}, {}});
  a.add_transition({"", "OptionsOn", {{"isOn", true}}, -1});
  a.add_transition({"OptionsOn", "OptionsOff", {{"isOn", false}}, -1});
  a.play("Hidden");
  c.PanelAnimator = &a;
  return c;
}

// The category bar: shape, colour, big stone, small stones.
void category_bar_step(Object& ui, game::RingMainButtonController& mains) {
  std::vector<std::string> icons;
  for (int m = 1; m <= 4; ++m) icons.push_back("Ring/Categories/" + std::to_string(m));
  category_bar(ui, icons, 1, [&](Button& b, int m) {
    b.object().add<game::RingMainButtonDelegate>().ButtonIndex = m;
    mains.MainButtons.push_back(b.object().get<Image>());
  });
}

// The small stones' lesson: the hand carries the first stone from the list onto the band's
// left shoulder, over the item panel lifted above the dimming.
void tutorial_step(Object& ui, const Panel& panel, const std::shared_ptr<const game::_data_ring_string>& ring) {
  const std::string stone = ring && !ring->SmallStones.empty() ? ring->SmallStones[0] : std::string();
  // The first item where the open panel shows it (on the right edge) and a place on the
  // shoulder (in the world), in the reference layout.
  const Vec2 item{293, 350};
  const Vec2 shoulder{kRingCentre.x + (kStoneLayer.x - 360 - 60) * kRingScale,
                      kRingCentre.y + (kStoneLayer.y - 270 - 15) * kRingScale};
  game::TutorialManager& t = tutorial_overlay(
      ui, {"RingTutorialAnim", stone, {kStoneSize * kRingScale, kStoneSize * kRingScale}, item, shoulder, 1});
  t.RingScene.push_back(game::TutorialManager::Lifted(*panel.anchor));
  t.ButtonsToBeInactive = panel.arrows;
  t.SBN = panel.nav;
}

}  // namespace

void build_ring(Engine& e) {
  auto record = game::load_ring_catalogue(e, "RingNew");
  main_camera(e);
  auto& mains = e.create_object("RingControllers").add<game::RingMainButtonController>();
  const Stage s = stage_step(e);
  particles_step(e);

  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);
  const UniversalBar bar = universal_bar(ui, true, true);
  const Panel panel = item_panel_step(ui, record, *s.dummy);
  options_step(ui);
  category_bar_step(ui, mains);
  tutorial_step(ui, panel, record);

  // Made last, so that the panels it reads are there when it is created.
  auto& manager = e.create_object("RingManager").add<game::RingManager>();
  manager.RingBase = s.base;
  manager.RingTop = s.top;
  manager.RingStoneBig = s.big;
  manager.RingStoneSmallParent = s.stones;
  manager.RingData = record;
  manager.SmallStonePrefab = stone_prefab();
  manager.TrashCan = s.trash;
  manager.Reset = bar.reset;
  bar.shuffle->add_listener([&manager] { manager.Shuffle(); });
  // The trash can is a control on the stage: the snapshot leaves it out.
  snapshot_frame(e, nullptr).GoToHide.push_back(s.trash);

  transitions(e, input);
}

std::vector<std::string> ring_pictures(Engine& e) {
  auto record = game::load_ring_catalogue(e, "RingNew");
  std::vector<std::string> out{art::kBackground[game::kRing],
                               kTrashCanArt,
                               kOptionsPanelArt,
                               art::kZoomIn,
                               art::kZoomOut,
                               kRotateLeftArt,
                               kRotateRightArt,
                               "UI/Arrows/Up",
                               "UI/Arrows/Down",
                               art::kArrowLeft,
                               art::kArrowRight};
  auto add = [&out](const std::vector<std::string>& more) { out.insert(out.end(), more.begin(), more.end()); };
  add(universal_bar_pictures(true, true));
  add(item_panel_pictures());
  add(category_bar_pictures(0, ""));
  for (int m = 1; m <= 4; ++m) out.push_back("Ring/Categories/" + std::to_string(m));
  add(tutorial_pictures(record && !record->SmallStones.empty() ? record->SmallStones[0] : ""));
  add(snapshot_frame_pictures());
  add(transition_pictures());
  add(game::RingManager::SavedPictures(record.get(), true));
  return out;
}

}  // namespace scenes
