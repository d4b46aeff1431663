// The makeup scene: the bride's face, large, with her makeup painted on by brushes and the
// four dress-up categories that show on the face.
#include "core/Catalogue.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "core/UndoSteps.h"
#include "makeup/DemachiantScript.h"
#include "makeup/MakeupManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "painting/MainButtonsController.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SecondaryButtonsController.h"
#include "painting/SwipeTrail.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

// The face frame covers the reference canvas exactly: a painted texture pixel is a canvas
// pixel from the lower-left corner, as the painter addresses it.
constexpr Vec2 kFaceOrigin{-360, -640};

// The necklaces' lowest pendants hang below the category bar's top in the reference layout:
// the face keeps its part above this line (canvas pixels from the bottom) above the bar.
constexpr float kFaceFloor = 150;

// The brushes and the remover are drawn at this share of their 160 x 400 frame; their tip is
// at (80, 376) of it.
constexpr float kBrushScale = 0.3f;
constexpr float kRemoverScale = 0.35f;
constexpr Vec2 kTip{80, 376};

struct MakeupCategory {
  const char* name;
  Vec2 place;  // where its burst goes, face frame
  float burst;
};
const MakeupCategory kMakeupLook[8] = {{"Eyeshadow", {360, 700}, 1.2f}, {"Lashes", {360, 690}, 1.1f},
                                       {"Eyeliner", {360, 690}, 1.1f},  {"Lipstick", {360, 534}, 0.9f},
                                       {"Brows", {360, 794}, 1.1f},     {"Blush", {360, 590}, 1.4f},
                                       {"Glitter", {360, 720}, 1.5f},   {"Gems", {360, 760}, 1.2f}};
// The dress-up categories on the face, in the order of their buttons (8 to 11).
struct DressupCategory {
  int slot;
  const char* name;
  Vec2 place;
  float burst;
};
const DressupCategory kDressup[4] = {{0, "Hair", {360, 1000}, 1.6f},
                                     {5, "Necklace", {360, 330}, 1.2f},
                                     {4, "Earrings", {360, 620}, 1.3f},
                                     {9, "Headpiece", {360, 1080}, 1.5f}};
// Back to front over the face.
const int kMakeupStacking[8] = {5, 0, 2, 1, 4, 3, 6, 7};

Vec2 world_of(Vec2 face) { return {(face.x + kFaceOrigin.x) / 128.f, (face.y + kFaceOrigin.y) / 128.f}; }

struct Face {
  Object* holder = nullptr;
  std::vector<Image*> makeup = std::vector<Image*>(8);
  std::vector<Image*> dressup = std::vector<Image*>(12);
};

// The stage the camera sees (and snapshots): the room, and the face over the whole canvas.
Face stage_step(Engine& e) {
  Object& stage = world_canvas(e, "Stage");
  background(stage, art::kBackground[game::kMakeup]);
  Object& face = stage.add_child("Face");
  face.rect().size_delta = {0, 0};
  face.rect().pivot = {0, 0};
  face.set_local_position({kFaceOrigin.x, kFaceOrigin.y, 0});
  Image& body = figure_layer(face, "Bride", false);
  body.sprite = e.resources().load_sprite("Characters/Bride/Face");
  body.object().set_active(true);
  Face f;
  f.holder = &face;
  for (int c : kMakeupStacking) f.makeup[c] = &figure_layer(face, kMakeupLook[c].name, c != 1);
  for (int slot : {5, 0, 4, 9})
    for (const DressupCategory& d : kDressup)
      if (d.slot == slot) f.dressup[slot] = &figure_layer(face, d.name, false);
  return f;
}

void particles_step(Engine& e) {
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  for (const MakeupCategory& c : kMakeupLook) {
    pm.SpawnPositions.push_back(world_of(c.place));
    pm.SpawnSizes.push_back(c.burst);
  }
  for (const DressupCategory& d : kDressup) {
    pm.SpawnPositions.push_back(world_of(d.place));
    pm.SpawnSizes.push_back(d.burst);
  }
}

// The item panel: the dress-up record has sixteen items a category, the makeup record twelve.
game::SecondaryBtnController& item_panel_step(Object& ui, const std::shared_ptr<const game::_data_new_string>& record,
                                              int count) {
  game::SecondaryBtnController* items = nullptr;
  ItemPanel panel = item_panel(ui, count, [&](Object& p) { items = &p.add<game::SecondaryBtnController>(); });
  for (Button* b : panel.items) items->SecondaryButtons.push_back(&b->object().add<game::SecondaryBtnDelegate>());
  // Shown and hidden by its bool "isOn".
  panel.slide->add_transition({"", "SecOn", {{"isOn", true}}, -1});
  panel.slide->add_transition({"SecOn", "SecOff", {{"isOn", false}}, -1});
  // It starts closed as after a slide out, so a first press is not taken for a slide.
  panel.slide->play("SecOff", 0, 1);
  items->SecondaryButtonAnimator = panel.slide;
  items->Scroll = panel.list;
  items->SceneData = record;
  items->Glow = panel.glow;
  ScrollView* list = panel.list;
  items->ItemsShown = [list](int shown) {
    if (list->content) list->content->rect().size_delta.y = 20.f + shown * 170.f;
  };
  button(*panel.panel, "CloseItems", "UI/Buttons/Close", {-40, 445}, {72, 72},
         [items] { items->NavigationDelegate(); });
  return *items;
}

// The wobble of a brush when its item changes; it lets go of the brush when it ends, so a
// tilt while painting is the brush's own.
Animator& brush_wobble(Object& button) {
  auto& a = button.add<Animator>();
  a.add_state({"Still", 1, false, {}, {}});
  a.add_state({"BrushWobble",
               0.5f,
               false,
               {{"Brush", AnimProperty::Rotation, {{0, 0}, {0.1f, -12}, {0.25f, 10}, {0.4f, -5}, {0.5f, 0}}}},
               {{0.5f, [&a] { a.play("Still", 0, 0); }}}});
  return a;
}

// The twelve category buttons: makeup 0 to 7, then the dress-up categories 0, 5, 4, 9; each
// brush category's button carries its brush, with the tip "Varf".
void category_bar_step(Object& ui, const std::shared_ptr<const game::_data_new_string>& makeup,
                       const std::shared_ptr<const game::_data_new_string>& dressup, game::MainBtnController& mains) {
  std::vector<std::string> icons;
  for (int c = 0; c < 8; ++c) icons.push_back("Makeup/Bride/Categories/" + std::to_string(c));
  for (const DressupCategory& d : kDressup) icons.push_back("Dressup/Bride/Categories/" + std::to_string(d.slot));
  category_bar(ui, icons, 0, [&](Button& b, int position) {
    auto& d = b.object().add<game::MainBtnDelegate>();
    d.OnMaterial = Material::Highlight;
    if (position >= 8) {
      d.ButtonArrayIndex = kDressup[position - 8].slot;
      d.AdditionalSceneData = dressup;
    } else {
      d.ButtonArrayIndex = position;
    }
    mains.MainButtons.push_back(&d);
    if (position >= 8 || position == 1 || !makeup) return;
    Object& brush = b.object().add_child("Brush");
    brush.set_local_position({22, -58, 0});
    brush.set_local_scale({kBrushScale, kBrushScale, 1});
    auto& img = brush.add<Image>();
    img.native = true;
    const size_t first = static_cast<size_t>(position) * makeup->CategoryNo;
    if (first < makeup->MainButtonImages.size())
      img.sprite = b.object().engine().resources().load_sprite(makeup->MainButtonImages[first]);
    Object& tip = brush.add_child("Varf");
    tip.set_local_position({kTip.x, kTip.y, 0});
    d.DragParent = &brush;
    d.Varf = &tip;
    d.ButtonAnimator = &brush_wobble(b.object());
    d.WobbleAnimName = "BrushWobble";
  });
}

// The remover, left of the face under the shared buttons; its origin is the pad it wipes with.
void remover_step(Object& ui) {
  Object& tool = ui.add_child("Demachiant");
  tool.rect().size_delta = {0, 0};
  tool.set_local_position({-285, 235, 0});
  pin_to(tool, {0, 0.5f});  // it keeps to the left edge of a narrow screen
  Object& pic = tool.add_child("Picture");
  pic.set_local_position({-kTip.x * kRemoverScale, -kTip.y * kRemoverScale, 0});
  pic.set_local_scale({kRemoverScale, kRemoverScale, 1});
  auto& img = pic.add<Image>();
  img.native = true;
  img.sprite = ui.engine().resources().load_sprite("Makeup/Remover");
  tool.add<game::DemachiantScript>().DragAndDropItem = &tool;
}

// The colour-state buttons in the scene's place, for trying them on the real scene: the eight
// makeup categories "Category1" ... "Category8" and their items.
void colour_state_step(Object& ui, const std::shared_ptr<const game::_data_new_string>& makeup) {
  auto& mains = ui.add<game::MainButtonsController>();
  mains.CurrentData = makeup;
  game::SecondaryButtonsController* items = nullptr;
  ItemPanel panel = item_panel(ui, 12, [&](Object& p) { items = &p.add<game::SecondaryButtonsController>(); });
  for (Button* b : panel.items) items->SecondaryButtons.push_back(&b->object().add<game::SecondaryButtonDelegate>());
  items->SecondaryButtonsAnimator = panel.slide;
  items->SecondaryButtonsScrollRect = panel.list;
  items->SceneData = makeup;
  items->Glow = panel.glow;
  std::vector<std::string> icons;
  for (int c = 0; c < 8; ++c) icons.push_back("Makeup/Bride/Categories/" + std::to_string(c));
  category_bar(ui, icons, 1, [&](Button& b, int m) {
    auto& d = b.object().add<game::MainButtonDelegate>();
    d.ButtonIndex = m;
    auto& a = b.object().add<Animator>();
    a.add_state({"New State", 1, false, {}, {}});
    a.add_state({"CategoryOn", 0.3f, false, {{"", AnimProperty::ScaleXY, {{0, 1}, {0.15f, 1.1f}, {0.3f, 1}}}}, {}});
    d.ButtonAnimator = &a;
    d.AnimationName = "CategoryOn";
    mains.MainButtons.push_back(&d);
    const int c = m - 1;
    if (c == 1 || !makeup) return;
    Object& brush = b.object().add_child("Brush");
    brush.set_local_position({22, -58, 0});
    brush.set_local_scale({kBrushScale, kBrushScale, 1});
    auto& img = brush.add<Image>();
    img.native = true;
    const size_t first = static_cast<size_t>(c) * makeup->CategoryNo;
    if (first < makeup->MainButtonImages.size())
      img.sprite = b.object().engine().resources().load_sprite(makeup->MainButtonImages[first]);
    Object& tip = brush.add_child("Varf");
    tip.set_local_position({kTip.x, kTip.y, 0});
    d.DragAndDropItem = &brush;
    d.Varf = &tip;
  });
}

}  // namespace

void build_makeup(Engine& e, ButtonSet set) {
  auto makeup = game::load_catalogue(e, "BrideMakeupBigNew");
  auto dressup = game::load_catalogue(e, "BrideDressupNew");

  main_camera(e);
  Object& controllers = e.create_object("MakeupControllers");
  auto& details = controllers.add<game::ButtonsDetails>();
  auto& mains = controllers.add<game::MainBtnController>();
  controllers.add<game::SwipeTrail>().ScreenReferance = {720, 1280};
  const Face face = stage_step(e);
  auto& manager = e.create_object("MakeupManager").add<game::MakeupManager>();
  details.makeupManager = &manager;
  particles_step(e);

  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);
  const UniversalBar bar = universal_bar(ui, true, true);
  remover_step(ui);
  if (set == ButtonSet::ColourState) {
    colour_state_step(ui, makeup);
  } else {
    item_panel_step(ui, makeup, dressup ? dressup->CategoryNo : 12);
    category_bar_step(ui, makeup, dressup, mains);
  }
  world_above_bar(e, kFaceFloor);

  manager.MakeupData = makeup;
  manager.DressupData = dressup;
  manager.MakeupImages = face.makeup;
  manager.DressupImages = face.dressup;
  manager.ResetBtn = bar.reset;
  bar.shuffle->add_listener([&manager] { manager.Shuffle(); });
  // A reset or a shuffle builds the face again over some frames; nothing is taken back meanwhile.
  bar.steps->Busy = [&manager] { return manager.isLoadingScene; };

  snapshot_frame(e, face.holder);
  transitions(e, input);
}

std::vector<std::string> makeup_pictures(Engine& e) {
  auto makeup = game::load_catalogue(e, "BrideMakeupBigNew");
  auto dressup = game::load_catalogue(e, "BrideDressupNew");
  std::vector<std::string> out{art::kBackground[game::kMakeup], "Characters/Bride/Face", "Makeup/Remover"};
  auto add = [&out](const std::vector<std::string>& more) { out.insert(out.end(), more.begin(), more.end()); };
  add(universal_bar_pictures(true, true));
  add(item_panel_pictures());
  add(category_bar_pictures(0, ""));
  std::vector<bool> brushes(8, false);
  for (int c = 0; c < 8; ++c) {
    out.push_back("Makeup/Bride/Categories/" + std::to_string(c));
    // As category_bar_step gives them their brushes.
    const size_t first = makeup ? static_cast<size_t>(c) * makeup->CategoryNo : 0;
    brushes[c] = c != 1 && makeup;
    if (brushes[c] && first < makeup->MainButtonImages.size()) out.push_back(makeup->MainButtonImages[first]);
  }
  for (const DressupCategory& d : kDressup) out.push_back("Dressup/Bride/Categories/" + std::to_string(d.slot));
  add(snapshot_frame_pictures());
  add(transition_pictures());
  add(game::MakeupManager::FacePictures(e, makeup, dressup, brushes));
  add(painted_files(e, painted_face_names()));
  return out;
}

}  // namespace scenes
