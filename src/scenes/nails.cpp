// The nail salon: the bride's hands, one at a time, in front of her portrait, with two polish
// bottles and a row of decorations to drag onto the nails.
#include "core/Catalogue.h"
#include "core/DataManager.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "core/SecondaryButtonsNavigation.h"
#include "core/TutorialManager.h"
#include "nails/NailManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "painting/MainButtonsController.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SecondaryButtonsController.h"
#include "painting/SwipeTrail.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

// The hand frame covers the reference canvas: a painted texture pixel is a canvas pixel from
// the lower-left corner, as the painter addresses it. The hands sit on the canvas centre, so
// an x scale of -1 shows the right hand in place.
constexpr Vec2 kFrameOrigin{-360, -640};

// The nails, little finger to thumb, in hand-frame pixels (centre, size): where the
// decorations land.
struct NailBox {
  Vec2 centre;
  float size;
};
constexpr NailBox kNails[5] = {
    {{212, 681}, 94}, {{319, 791}, 104}, {{430, 843}, 108}, {{540, 780}, 102}, {{640, 502}, 112}};

// The bride's portrait behind the hands: her face frame at this scale, its lower-left corner
// here (canvas pixels from the canvas's lower-left corner), so her chin clears the fingertips.
constexpr float kPortraitScale = 0.45f;
constexpr Vec2 kPortraitCorner{360 - 360 * kPortraitScale, 700};
// It hangs on the wall in a frame whose opening (centre and size, canvas pixels) ends inside
// her face frame on every side, so none of that frame's edges shows. She is cut to a rectangle
// a few pixels larger than the opening, under the frame's border, on a backdrop of her own.
constexpr Vec2 kPortraitOpening{360, 965}, kPortraitOpeningSize{300, 470};
constexpr float kPortraitUnderBorder = 6;
constexpr Vec2 kPortraitFrameSize{344, 514};
constexpr const char* kPortraitFrameArt = "Nails/PortraitFrame";

// The bottles and their brushes share the 160 x 400 brush frame; the brush's tip is at (80, 10).
constexpr float kBottleScale = 0.3f;
constexpr Vec2 kBottleTip{80, 10};

// Back to front over the face, then the face-size dress-up categories.
const int kMakeupStacking[8] = {5, 0, 2, 1, 4, 3, 6, 7};
const int kDressupStacking[4] = {5, 0, 4, 9};
const char* const kMakeupNames[8] = {"Eyeshadow", "Lashes", "Eyeliner", "Lipstick",
                                     "Brows",     "Blush",  "Glitter",  "Gems"};
const char* kDressupName(int d) { return d == 0 ? "Hair" : d == 4 ? "Earrings" : d == 5 ? "Necklace" : "Headpiece"; }
const char* const kNailLayers[3] = {"Polish", "NailArt", "Decorations"};

Vec2 world_of(Vec2 canvas) { return {(canvas.x + kFrameOrigin.x) / 128.f, (canvas.y + kFrameOrigin.y) / 128.f}; }

struct Stage {
  std::vector<Image*> makeup = std::vector<Image*>(8);
  std::vector<Image*> dressup = std::vector<Image*>(12);
  Object* left = nullptr;
  Object* right = nullptr;
  std::vector<Image*> left_layers, right_layers;
  Object* placers = nullptr;
  std::vector<Object*> nail_placers;
  Object* dummy = nullptr;
};

// The bride's portrait: her face with the makeup and the dress-up items that show on it.
void portrait_step(Object& stage, const std::shared_ptr<const game::_data_new_string>& makeup, Stage& s) {
  const Vec2 opening{kPortraitOpening.x + kFrameOrigin.x, kPortraitOpening.y + kFrameOrigin.y};
  Object& window = stage.add_child("Portrait");
  window.rect().size_delta = {kPortraitOpeningSize.x + 2 * kPortraitUnderBorder,
                              kPortraitOpeningSize.y + 2 * kPortraitUnderBorder};
  window.set_local_position({opening.x, opening.y, 0});
  window.add<Mask>();
  Object& backdrop = window.add_child("PortraitBack");
  fill_parent(backdrop);
  auto& paper = backdrop.add<Image>();
  paper.color = {0.97f, 0.93f, 0.96f, 1};
  paper.raycast_target = false;
  Object& face = window.add_child("Bride");
  face.rect().size_delta = {0, 0};
  face.rect().pivot = {0, 0};
  face.set_local_position(
      {kPortraitCorner.x + kFrameOrigin.x - opening.x, kPortraitCorner.y + kFrameOrigin.y - opening.y, 0});
  face.set_local_scale({kPortraitScale, kPortraitScale, 1});
  Image& body = figure_layer(face, "Face", false);
  body.sprite = stage.engine().resources().load_sprite("Characters/Bride/Face");
  body.object().set_active(true);
  for (int c : kMakeupStacking) {
    Image& img = figure_layer(face, kMakeupNames[c], c != 1);
    // A painted category without a file shows its default look, as in the makeup scene.
    if (c != 1 && makeup && makeup->HasDefault(c)) {
      img.sprite = stage.engine().resources().load_sprite(makeup->Modifiable(makeup->Default(c)));
      img.object().set_active(img.sprite != nullptr);
    }
    s.makeup[c] = &img;
  }
  for (int d : kDressupStacking) s.dressup[d] = &figure_layer(face, kDressupName(d), false);
  picture(stage, "PortraitFrame", kPortraitFrameArt, opening, kPortraitFrameSize).raycast_target = false;
}

Object& hand(Object& stage, const std::string& name, std::vector<Image*>& layers) {
  Object& h = stage.add_child(name);
  h.rect().size_delta = {0, 0};
  Object& frame = h.add_child("Frame");
  frame.rect().size_delta = {0, 0};
  frame.rect().pivot = {0, 0};
  frame.set_local_position({kFrameOrigin.x, kFrameOrigin.y, 0});
  Image& skin = figure_layer(frame, "Hand", false);
  skin.sprite = stage.engine().resources().load_sprite("Nails/Hand");
  skin.object().set_active(true);
  for (const char* n : kNailLayers) layers.push_back(&figure_layer(frame, n, true));
  return h;
}

// The stage the camera sees (and snapshots): the salon, the bride, both hands (the left one
// shown), and over them the nail placers with the decoration being dragged.
Stage stage_step(Engine& e, const std::shared_ptr<const game::_data_new_string>& makeup) {
  Object& stage = world_canvas(e, "Stage");
  background(stage, art::kBackground[game::kNails]);
  Stage s;
  portrait_step(stage, makeup, s);
  s.left = &hand(stage, "LeftHand", s.left_layers);
  s.right = &hand(stage, "RightHand", s.right_layers);
  s.right->set_local_scale({-1, 1, 1});
  s.right->set_active(false);
  Object& placers = stage.add_child("Placers");
  placers.rect().size_delta = {0, 0};
  s.placers = &placers;
  for (int j = 0; j < 5; ++j) {
    Object& p = placers.add_child("NailPlacer" + std::to_string(j));
    p.rect().size_delta = {kNails[j].size, kNails[j].size};
    p.set_local_position({kNails[j].centre.x + kFrameOrigin.x, kNails[j].centre.y + kFrameOrigin.y, 0});
    s.nail_placers.push_back(&p);
  }
  // At rest below the canvas, out of sight; a press on a decoration brings it to the pointer.
  Object& dummy = placers.add_child("Dummy");
  dummy.rect().size_delta = {110, 110};
  dummy.set_local_position({0, -1500, 0});
  dummy.add<Image>().raycast_target = false;
  s.dummy = &dummy;
  return s;
}

void particles_step(Engine& e) {
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  // Over the nails of the left hand, of the right hand, and the decorations' (left) again.
  pm.SpawnPositions = {world_of({430, 720}), world_of({290, 720}), world_of({430, 720})};
  pm.SpawnSizes = {1.6f, 1.6f, 1.6f};
}

// The item panel, smaller than the makeup scene's and high on the right edge, so that the
// thumb and the ring finger stay clear of it; its list pages with the arrows at its ends.
constexpr float kPanelScale = 0.62f;
constexpr float kListHeight = 620;

struct Panel {
  ItemPanel kit;
  game::SecondaryButtonsNavigation* nav = nullptr;
  std::vector<Button*> own_buttons;  // the arrows, and the close button where there is one
};

Panel item_panel_step(Object& ui, const std::function<void(Object&)>& controller) {
  Panel p;
  p.kit = item_panel(ui, 8, controller);
  Object& anchor = *p.kit.panel->parent();
  anchor.set_local_scale({kPanelScale, kPanelScale, 1});
  anchor.set_local_position({0, 210, 0});
  p.kit.list->object().rect().size_delta = {176, kListHeight};
  p.kit.list->content->rect().size_delta.y = 20 + 8 * 170.f;
  Button& up = button(*p.kit.panel, "UpOrLeft", "UI/Arrows/Up", {0, 372}, {90, 60});
  Button& down = button(*p.kit.panel, "DownOrRight", "UI/Arrows/Down", {0, -372}, {90, 60});
  auto& nav = p.kit.panel->add<game::SecondaryButtonsNavigation>();
  nav.DirectionOfTravel = game::SecondaryButtonsNavigation::DirectionsOfTravel::Vertical;
  nav.UpOrLeft = &up;
  nav.DownOrRight = &down;
  nav.Scroll = p.kit.list;
  nav.content = p.kit.list->content;
  nav.AmountToMove = 3 * 170;  // the three items a page shows whole
  p.nav = &nav;
  p.own_buttons = {&up, &down};
  return p;
}

// The bottle's wobble when its colour changes; it lets go of the brush when it ends.
Animator& bottle_wobble(Object& button) {
  auto& a = button.add<Animator>();
  a.add_state({"Still", 1, false, {}, {}});
  a.add_state({"BottleWobble",
               0.5f,
               false,
               {{"Brush", AnimProperty::Rotation, {{0, 0}, {0.1f, -12}, {0.25f, 10}, {0.4f, -5}, {0.5f, 0}}}},
               {{0.5f, [&a] { a.play("Still", 0, 0); }}}});
  return a;
}

// The pictures of polish category c's bottle ("Sticla") and its brush, "" where the record has
// none.
std::pair<std::string, std::string> bottle_art(const game::_data_new_string& record, int c) {
  const size_t at = static_cast<size_t>(c) * record.CategoryNo;
  const auto& pictures = record.MainButtonImages;
  return {at + 24 < pictures.size() ? pictures[at + 24] : "", at < pictures.size() ? pictures[at] : ""};
}

// The first decoration, which the lesson carries.
std::string first_decoration(const game::_data_new_string& record) {
  const size_t first = static_cast<size_t>(record.CategoryNo) * 2;
  return first < record.SecondaryButtonImages.size() ? record.SecondaryButtonImages[first] : "";
}

struct Bottle {
  Object* brush = nullptr;
  Object* tip = nullptr;
  Image* stand = nullptr;
};

// A polish category's button carries its bottle ("Sticla"), which stays, and the brush in it
// ("Brush", tip "Varf"), which the player pulls over the nails.
Bottle bottle(Button& b, const game::_data_new_string& record, int c) {
  Resources& res = b.object().engine().resources();
  const auto [stand, brush_art] = bottle_art(record, c);
  Bottle out;
  Object& glass = b.object().add_child("Sticla");
  glass.set_local_position({22, -58, 0});
  glass.set_local_scale({kBottleScale, kBottleScale, 1});
  auto& g = glass.add<Image>();
  g.native = true;
  g.raycast_target = false;
  if (!stand.empty()) g.sprite = res.load_sprite(stand);
  out.stand = &g;
  Object& brush = b.object().add_child("Brush");
  brush.set_local_position({22, -58, 0});
  brush.set_local_scale({kBottleScale, kBottleScale, 1});
  auto& img = brush.add<Image>();
  img.native = true;
  if (!brush_art.empty()) img.sprite = res.load_sprite(brush_art);
  Object& tip = brush.add_child("Varf");
  tip.set_local_position({kBottleTip.x, kBottleTip.y, 0});
  out.brush = &brush;
  out.tip = &tip;
  return out;
}

std::vector<std::string> category_icons() {
  std::vector<std::string> icons;
  for (int c = 0; c < 3; ++c) icons.push_back("Nails/Categories/" + std::to_string(c));
  return icons;
}

// The shipped buttons: categories "Category0" ... "Category2", the item panel whose
// decorations are dragged out onto the nails.
Panel shipped_buttons(Object& ui, const std::shared_ptr<const game::_data_new_string>& nails,
                      game::MainBtnController& mains, const Stage& s) {
  game::SecondaryBtnController* items = nullptr;
  Panel panel = item_panel_step(ui, [&](Object& p) { items = &p.add<game::SecondaryBtnController>(); });
  for (Button* b : panel.kit.items) items->SecondaryButtons.push_back(&b->object().add<game::SecondaryBtnDelegate>());
  panel.kit.slide->add_transition({"", "SecOn", {{"isOn", true}}, -1});
  panel.kit.slide->add_transition({"SecOn", "SecOff", {{"isOn", false}}, -1});
  panel.kit.slide->play("SecOff", 0, 1);  // closed, as after a slide out
  items->SecondaryButtonAnimator = panel.kit.slide;
  items->Scroll = panel.kit.list;
  items->SceneData = nails;
  items->Glow = panel.kit.glow;
  items->Dummy = s.dummy;
  items->DummyNailPlacers = s.nail_placers;
  ScrollView* list = panel.kit.list;
  items->ItemsShown = [list](int shown) { list->content->rect().size_delta.y = 20.f + shown * 170.f; };
  panel.own_buttons.push_back(&button(*panel.kit.panel, "CloseItems", "UI/Buttons/Close", {-40, 445}, {72, 72},
                                      [items] { items->NavigationDelegate(); }));

  category_bar(ui, category_icons(), 0, [&](Button& b, int c) {
    auto& d = b.object().add<game::MainBtnDelegate>();
    d.OnMaterial = Material::Highlight;
    d.ButtonArrayIndex = c;
    mains.MainButtons.push_back(&d);
    if (c > 1 || !nails) return;
    const Bottle bt = bottle(b, *nails, c);
    d.DragParent = bt.brush;
    d.Varf = bt.tip;
    d.StaticObject = bt.stand;
    d.ButtonAnimator = &bottle_wobble(b.object());
    d.WobbleAnimName = "BottleWobble";
  });
  return panel;
}

// The colour-state buttons in the salon's place, for trying them on the real scene:
// categories "Category1" ... "Category3", items that are pressed, never dragged.
Panel colour_state_buttons(Object& ui, const std::shared_ptr<const game::_data_new_string>& nails) {
  auto& mains = ui.add<game::MainButtonsController>();
  mains.CurrentData = nails;
  game::SecondaryButtonsController* items = nullptr;
  Panel panel = item_panel_step(ui, [&](Object& p) { items = &p.add<game::SecondaryButtonsController>(); });
  for (Button* b : panel.kit.items)
    items->SecondaryButtons.push_back(&b->object().add<game::SecondaryButtonDelegate>());
  items->SecondaryButtonsAnimator = panel.kit.slide;
  items->SecondaryButtonsScrollRect = panel.kit.list;
  items->SceneData = nails;
  items->Glow = panel.kit.glow;
  category_bar(ui, category_icons(), 1, [&](Button& b, int m) {
    auto& d = b.object().add<game::MainButtonDelegate>();
    d.ButtonIndex = m;
    auto& a = b.object().add<Animator>();
    a.add_state({"New State", 1, false, {}, {}});
    a.add_state({"CategoryOn", 0.3f, false, {{"", AnimProperty::ScaleXY, {{0, 1}, {0.15f, 1.1f}, {0.3f, 1}}}}, {}});
    d.ButtonAnimator = &a;
    d.AnimationName = "CategoryOn";
    mains.MainButtons.push_back(&d);
    if (m > 2 || !nails) return;
    const Bottle bt = bottle(b, *nails, m - 1);
    d.DragAndDropItem = bt.brush;
    d.Varf = bt.tip;
  });
  return panel;
}

// The decorations' lesson: the hand carries the first decoration from the top of the list to
// the middle finger's nail, over the item panel lifted above the dimming.
void tutorial_step(Object& ui, const Panel& panel, const std::shared_ptr<const game::_data_new_string>& nails) {
  const std::string decoration = nails ? first_decoration(*nails) : "";
  // The first item where the open panel shows it (on the right edge) and the nail (in the
  // world), in the reference layout.
  const Vec2 item{293, 331};
  const Vec2 nail{kNails[2].centre.x + kFrameOrigin.x, kNails[2].centre.y + kFrameOrigin.y};
  game::TutorialManager& t = tutorial_overlay(ui, {"NailTutorialAnim", decoration, {100, 100}, item, nail, 1});
  t.NailScene.push_back(game::TutorialManager::Lifted(*panel.kit.panel->parent()));
  t.ButtonsToBeInactive = panel.own_buttons;
  t.SBN = panel.nav;
}

}  // namespace

void build_nails(Engine& e, ButtonSet set) {
  auto nails = game::load_catalogue(e, "NailsNew");
  auto bride = game::load_catalogue(e, "NailsBrideStaticNew");
  auto dressup = game::load_catalogue(e, "BrideDressupNew");

  main_camera(e);
  Object& controllers = e.create_object("NailsControllers");
  auto& details = controllers.add<game::ButtonsDetails>();
  auto& mains = controllers.add<game::MainBtnController>();
  controllers.add<game::SwipeTrail>().ScreenReferance = {720, 1280};
  const Stage s = stage_step(e, bride);
  particles_step(e);

  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);
  // Beside Shuffle lies the bride's portrait: the Undo button goes below the hand's button.
  const UniversalBar bar = universal_bar(ui, true, true, {-285, 105});
  Button& change = button(*bar.root, "ChangeHandBtn", "UI/Buttons/LeftHand", {-285, 220}, {100, 102});
  pin_to(change.object(), {0, 1});
  const Panel panel =
      set == ButtonSet::ColourState ? colour_state_buttons(ui, nails) : shipped_buttons(ui, nails, mains, s);
  tutorial_step(ui, panel, nails);

  // Made last, so that everything it loads into is there when it is created.
  auto& manager = e.create_object("NailManager").add<game::NailManager>();
  details.nailsManager = &manager;
  manager.NailData = nails;
  manager.DressupData = dressup;
  manager.MakeupData = bride;
  manager.DressupStatic = s.dressup;
  manager.MakeupStatic = s.makeup;
  manager.NailsActiveLeft = s.left_layers;
  manager.NailsActiveRight = s.right_layers;
  manager.Reset = bar.reset;
  manager.LeftHand = s.left;
  manager.RightHand = s.right;
  manager.LeftHandBtn = e.resources().load_sprite("UI/Buttons/LeftHand");
  manager.RightHandBtn = e.resources().load_sprite("UI/Buttons/RightHand");
  manager.ChangeHandBtn = &change;
  bar.shuffle->add_listener([&manager] { manager.Shuffle(); });
  // The hands stay under the frame's backdrop: they reach past the picture's sides.
  snapshot_frame(e, nullptr);

  transitions(e, input);
}

std::vector<std::string> nails_pictures(Engine& e) {
  auto nails = game::load_catalogue(e, "NailsNew");
  auto bride = game::load_catalogue(e, "NailsBrideStaticNew");
  auto dressup = game::load_catalogue(e, "BrideDressupNew");
  std::vector<std::string> out{
      art::kBackground[game::kNails], "Characters/Bride/Face", "Nails/Hand",     "UI/Buttons/LeftHand",
      "UI/Buttons/RightHand",         "UI/Arrows/Up",          "UI/Arrows/Down", kPortraitFrameArt};
  auto add = [&out](const std::vector<std::string>& more) { out.insert(out.end(), more.begin(), more.end()); };
  auto add_one = [&out](const std::string& path) {
    if (!path.empty()) out.push_back(path);
  };
  add(universal_bar_pictures(true, true));
  add(item_panel_pictures());
  add(category_bar_pictures(0, ""));
  add(category_icons());
  add(snapshot_frame_pictures());
  add(transition_pictures());
  if (nails) {
    // The two bottles with their brushes, and the decoration the lesson carries.
    for (int c = 0; c < 2; ++c) {
      const auto [stand, brush] = bottle_art(*nails, c);
      add_one(stand);
      add_one(brush);
    }
    add(tutorial_pictures(first_decoration(*nails)));
    // The first item of each category gives a painted file its size.
    for (int c = 0; c < game::NailManager::kNailCategories; ++c)
      if (e.data().exists(game::NailManager::LeftFileOf(c)) || e.data().exists(game::NailManager::RightFileOf(c)))
        add_one(nails->Modifiable(nails->Item(c, 0)));
  }
  // The portrait as NailManager::LoadScene dresses it.
  const auto* store = game::DataManager::instance;
  if (bride) {
    for (int c : kMakeupStacking)
      if (c != 1 && bride->HasDefault(c)) add_one(bride->Modifiable(bride->Default(c)));
    const std::vector<int> faces = store ? store->Data[1] : std::vector<int>{};
    const int k = game::ButtonsDetails::ItemIn(faces, 1, bride.get());
    if (k != -1)
      add_one(bride->Modifiable(bride->Item(1, k)));
    else if (bride->HasDefault(1))
      add_one(bride->Modifiable(bride->Default(1)));
    for (int c = 0; c < 8; ++c)
      if (c != 1 && e.data().exists("/Makeup" + std::to_string(c) + ".png"))
        add_one(bride->Modifiable(bride->Item(c, 0)));
  }
  if (bride && dressup) {
    const std::vector<int> figure = store ? store->Data[0] : std::vector<int>{};
    for (int d : kDressupStacking) {
      const int k = game::ButtonsDetails::ItemIn(figure, d, dressup.get());
      const int at = k != -1 ? dressup->Item(d, k) : dressup->HasDefault(d) ? dressup->Default(d) : -1;
      if (at >= 0 && at < static_cast<int>(bride->AdditionalImages.size())) add_one(bride->AdditionalImages[at]);
    }
  }
  std::vector<std::string> files = painted_face_names();
  for (int c = 0; c < game::NailManager::kNailCategories; ++c)
    files.insert(files.end(), {game::NailManager::LeftFileOf(c), game::NailManager::RightFileOf(c)});
  add(painted_files(e, files));
  return out;
}

}  // namespace scenes
