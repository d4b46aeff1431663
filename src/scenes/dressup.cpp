// The three dress-up scenes: the bride, the groom and the bridesmaid.
#include <nlohmann/json.hpp>

#include "core/Catalogue.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "dressup/CameraController.h"
#include "dressup/DressupManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "dressup/MainButtonDelegateDressup.h"
#include "dressup/SecondaryButtonsControllerDressup.h"
#include "dressup/ZoomButtonsController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;
using game::CameraController;

namespace {

// The figure's 720 x 1280 frame is drawn smaller, a little left of centre, above the
// category bar and clear of the item panel.
constexpr float kFigureScale = 0.8f;
constexpr Vec2 kFigureOrigin{-330, -455};  // canvas pixels of the frame's lower-left corner

// A point of the figure's frame (pixels, y up) in world units.
Vec2 world_of(Vec2 frame) {
  const Vec2 canvas{kFigureOrigin.x + frame.x * kFigureScale, kFigureOrigin.y + frame.y * kFigureScale};
  return {canvas.x / 128.f, canvas.y / 128.f};
}

enum class Part { Head, Neck, Torso, Waist, Legs, Feet, LeftHand, RightHand };

struct Category {
  const char* name;
  Part part;
};

struct Character {
  const char* record;
  const char* body;
  const char* folder;
  std::vector<Category> categories;                        // in slot order
  std::vector<int> stacking;                               // slots, back to front
  int zoom_head[4], zoom_bouquet, zoom_purse, zoom_shoes;  // button numbers, 0 = none
  int skirt_slot;
};

const Character& character(int scene) {
  static const Character bride{"BrideDressupNew",
                               "Characters/Bride/Body",
                               "Dressup/Bride",
                               {{"Hair", Part::Head},
                                {"Dress", Part::Torso},
                                {"Skirt", Part::Legs},
                                {"Top", Part::Torso},
                                {"Earrings", Part::Head},
                                {"Necklace", Part::Neck},
                                {"Shoes", Part::Feet},
                                {"Bouquet", Part::LeftHand},
                                {"Purse", Part::RightHand},
                                {"Headpiece", Part::Head},
                                {"Gloves", Part::Torso},
                                {"Belt", Part::Waist}},
                               {6, 1, 2, 3, 11, 10, 5, 4, 0, 9, 7, 8},
                               {1, 5, 6, 10},
                               8,
                               9,
                               7,
                               2};
  static const Character groom{"GroomDressupNew",
                               "Characters/Groom/Body",
                               "Dressup/Groom",
                               {{"Hair", Part::Head},
                                {"Jacket", Part::Torso},
                                {"Trousers", Part::Legs},
                                {"Shoes", Part::Feet},
                                {"Neckwear", Part::Neck},
                                {"Boutonniere", Part::Torso}},
                               {2, 3, 4, 1, 5, 0},
                               {1, 5, 0, 0},
                               0,
                               0,
                               4,
                               -1};
  static const Character maid{"BridesMaidDressupNew",
                              "Characters/BridesMaid/Body",
                              "Dressup/BridesMaid",
                              {{"Hair", Part::Head},
                               {"Dress", Part::Torso},
                               {"Top", Part::Torso},
                               {"Skirt", Part::Legs},
                               {"Headpiece", Part::Head},
                               {"Necklace", Part::Neck},
                               {"Shoes", Part::Feet},
                               {"Bouquet", Part::LeftHand}},
                              {6, 1, 3, 2, 5, 0, 4, 7},
                              {1, 5, 6, 0},
                              8,
                              0,
                              7,
                              3};
  return scene == game::kDressupMire ? groom : scene == game::kDressupBridesMaind ? maid : bride;
}

// Where each part of a figure is in its frame (pixels, y up), and how big a burst fits it.
Vec3 part_place(Part p) {
  switch (p) {
    case Part::Head:
      return {360, 1045, 1.1f};
    case Part::Neck:
      return {360, 905, 0.8f};
    case Part::Torso:
      return {360, 760, 1.3f};
    case Part::Waist:
      return {360, 600, 1.0f};
    case Part::Legs:
      return {360, 380, 1.4f};
    case Part::Feet:
      return {360, 90, 0.9f};
    case Part::LeftHand:
      return {216, 588, 0.9f};
    case Part::RightHand:
      return {504, 588, 0.9f};
  }
  return {360, 640, 1};
}

// A camera move to a part of the figure and back (orthographic size 5 is the whole view).
void zoom_states(Animator& a, const std::string& in, const std::string& out, Vec2 frame_point, float size) {
  const Vec2 w = world_of(frame_point);
  auto track = [](AnimProperty p, float from, float to) { return AnimTrack{"", p, {{0, from}, {0.5f, to}}}; };
  a.add_state({in,
               0.5f,
               false,
               {track(AnimProperty::PositionX, 0, w.x), track(AnimProperty::PositionY, 0, w.y),
                track(AnimProperty::OrthographicSize, 5, size)},
               {}});
  a.add_state({out,
               0.5f,
               false,
               {track(AnimProperty::PositionX, w.x, 0), track(AnimProperty::PositionY, w.y, 0),
                track(AnimProperty::OrthographicSize, size, 5)},
               {}});
}

// What the layout file says of the figure; nothing when the file is missing, and a warning for
// each part of it that is damaged.
FigureLayout figure_layout(Engine& e, const Character& ch) {
  std::string text;
  if (!read_whole_file(e.resources().assets_dir() + "/Layout.json", text)) return {};
  FigureLayout layout = read_figure_layout(text, ch.record, static_cast<int>(ch.categories.size()));
  if (!layout.covers_error.empty())
    e.log().warning("The layout file does not say which garments cover the shoes: " + layout.covers_error);
  if (!layout.places_error.empty())
    e.log().warning("The layout file's burst places cannot be read; the category places are used: " +
                    layout.places_error);
  return layout;
}

std::vector<int> covering(const FigureLayout& layout, int slot) {
  const auto it = layout.covers_shoes.find(slot);
  return it != layout.covers_shoes.end() ? it->second : std::vector<int>{};
}

Image& layer(Object& figure, const std::string& name) {
  Object& o = figure.add_child(name);
  auto& img = o.add<Image>();
  img.native = true;
  img.raycast_target = false;
  return img;
}

// The camera and its zoom onto head, bouquet, purse and shoes.
CameraController& camera_step(Engine& e, const Character& ch) {
  Object& cam = main_camera(e);
  auto& anim = cam.add<Animator>();
  anim.add_state({"Idle", 1, false, {}, {}});
  zoom_states(anim, "ZoomInHead", "ZoomOutHead", {360, 1010}, 1.9f);
  zoom_states(anim, "ZoomInBuchet", "ZoomOutBuchet", {216, 600}, 2.2f);
  zoom_states(anim, "ZoomInPoseta", "ZoomOutPoseta", {504, 600}, 2.2f);
  zoom_states(anim, "ZoomInPantofi", "ZoomOutPantofi", {360, 130}, 1.9f);
  zoom_states(anim, "ZoomInPantofiPers2", "ZoomOutPantofiPers2", {360, 140}, 2.1f);
  auto& camera = cam.add<CameraController>();
  camera.CameraAnimator = &anim;
  for (int i = 0; i < 4; ++i)
    if (ch.zoom_head[i]) camera.ZoomHeadIndexes.push_back(ch.zoom_head[i]);
  if (ch.zoom_bouquet) camera.ZoomBuchetIndexes = {ch.zoom_bouquet};
  if (ch.zoom_purse) camera.ZoomPosetaIndexes = {ch.zoom_purse};
  if (ch.zoom_shoes) camera.ZoomPantofiIndexes = {ch.zoom_shoes};
  return camera;
}

// The stage the camera sees: the dressing room, and the figure in front of it.
Object& stage_step(Engine& e, int scene) {
  Object& stage = world_canvas(e, "Stage");
  background(stage, art::kBackground[scene]);
  Object& figure = stage.add_child("Figure");
  figure.rect().size_delta = {0, 0};
  figure.rect().pivot = {0, 0};
  figure.set_local_position({kFigureOrigin.x, kFigureOrigin.y, 0});
  figure.set_local_scale({kFigureScale, kFigureScale, 1});
  return figure;
}

// The figure's layers, back to front: one per clothing slot, and the extra ones (the groom's
// two, the bride's makeup).
struct Layers {
  std::vector<Image*> modif;
  std::vector<Image*> statics;
};

Layers figure_step(Engine& e, Object& figure, const Character& ch, int scene, bool with_makeup) {
  Layers l;
  l.modif.assign(ch.categories.size(), nullptr);
  if (scene == game::kDressupMire) {
    // The coat tails of a jacket hang behind the body; a pocket square goes over the jacket.
    l.statics.push_back(&layer(figure, "JacketBack"));
  }
  Image& body = layer(figure, "Body");
  body.sprite = e.resources().load_sprite(ch.body);
  if (with_makeup) {
    // The bride's makeup: painted faces drawn on her face, and the lashes at figure size.
    const char* names[8] = {"Eyeshadow", "Lashes", "Eyeliner", "Lipstick", "Brows", "Blush", "Glitter", "Gems"};
    for (int m = 0; m < 8; ++m) {
      Image& img = layer(figure, std::string("Makeup") + names[m]);
      if (m != 1) {
        // A face-size picture (720 x 1280, the head at 360, 720) shown at a third of its size
        // with the head where the figure's head is.
        img.native = false;
        auto& r = img.object().rect();
        r.pivot = {0, 0};
        r.size_delta = {720.f / 3, 1280.f / 3};
        img.object().set_local_position({360 - 120, 1045 - 240, 0});
      }
      img.object().set_active(false);
      l.statics.push_back(&img);
    }
  }
  for (int slot : ch.stacking) {
    l.modif[slot] = &layer(figure, ch.categories[slot].name);
    if (scene == game::kDressupMire && slot == 1) l.statics.push_back(&layer(figure, "NeckwearExtra"));
  }
  return l;
}

// The dress and the skirt fade so the shoes show: Off 1, HOn 0.55, On 0.25.
Animator& shoe_fades_step(Object& figure, const Character& ch) {
  auto& fades = figure.add<Animator>();
  const std::string dress = "Dress", skirt = ch.skirt_slot >= 0 ? ch.categories[ch.skirt_slot].name : "Dress";
  auto fade = [&](const char* name, float from, float to) {
    fades.add_state({name,
                     0.4f,
                     false,
                     {{dress, AnimProperty::ColorA, {{0, from}, {0.4f, to}}},
                      {skirt, AnimProperty::ColorA, {{0, from}, {0.4f, to}}}},
                     {}});
  };
  fades.add_state({"Idle", 1, false, {}, {}});
  fade("Off-HOn", 1, 0.55f);
  fade("HOn-On", 0.55f, 0.25f);
  fade("On-HOn", 0.25f, 0.55f);
  fade("On-Off", 0.25f, 1);
  fade("HOn-Off", 0.55f, 1);
  return fades;
}

// A burst place per category, on the part of the figure the category dresses; and one per
// item for the categories whose items differ too much in size and place for one.
void particles_step(Engine& e, const Character& ch, const FigureLayout& layout) {
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  for (const Category& c : ch.categories) {
    const Vec3 p = part_place(c.part);
    pm.SpawnPositions.push_back(world_of({p.x, p.y}));
    pm.SpawnSizes.push_back(p.z);
  }
  for (const auto& [slot, places] : layout.burst_places) {
    game::ParticleManager::SpecificPosition sp;
    sp.MainIndex = static_cast<float>(slot + 1);
    for (const Vec3& place : places) {
      const Vec2 w = world_of({place.x, place.y});
      sp.PositionScale.push_back({w.x, w.y, place.z});
    }
    pm.AdditionalPositions.push_back(std::move(sp));
  }
}

// The zoom buttons, shown for the categories that can be zoomed onto.
void zoom_buttons_step(Object& ui) {
  Object& group = ui.add_child("ZoomButtons");
  fill_parent(group);
  keep_above_banner(group);  // just above the category bar, it rises with the bar
  // Along the left edge, under the universal bar.
  Button& toggle = button(group, "ZoomToggle", art::kZoomToggle, {-285, -330}, {100, 102});
  pin_to(toggle.object(), {0, 0.5f});
  Object& pair = group.add_child("ZoomPair");
  fill_parent(pair);
  Button& zin = button(pair, "ZoomIn", art::kZoomIn, {-285, -105}, {100, 102});
  pin_to(zin.object(), {0, 0.5f});
  Button& zout = button(pair, "ZoomOut", art::kZoomOut, {-285, -215}, {100, 102});
  pin_to(zout.object(), {0, 0.5f});
  auto& anim = group.add<Animator>();
  anim.add_state({"Hidden", 0.25f, false, {{"ZoomPair", AnimProperty::Active, {{0, 0}}}}, {}});
  anim.add_state(
      {"Show",
       0.25f,
       false,
       {{"ZoomPair", AnimProperty::Active, {{0, 1}}}, {"ZoomPair", AnimProperty::PositionX, {{0, -140}, {0.25f, 0}}}},
       {}});
  anim.add_state({"Hide",
                  0.25f,
                  false,
                  {{"ZoomPair", AnimProperty::PositionX, {{0, 0}, {0.25f, -140}}},
                   {"ZoomPair", AnimProperty::Active, {{0, 1}, {0.25f, 0}}}},
                  {}});
  anim.add_transition({"", "Show", {{"isOn", true}}, -1});
  anim.add_transition({"Show", "Hide", {{"isOn", false}}, -1});
  auto& zoom = group.add<game::ZoomButtonsController>();
  zoom.ZoomToggleAnimationButton = &toggle;
  zoom.ZoomInBtn = &zin;
  zoom.ZoomOutBtn = &zout;
  zoom.ZoomButtonsAnim = &anim;
  toggle.set_interactable(false);
}

// The item panel's buttons put on or take off an item of the open category.
void item_panel_step(Object& ui, const std::shared_ptr<const game::_data_new_string>& record) {
  game::SecondaryButtonsControllerDressup* items = nullptr;
  ItemPanel panel = item_panel(ui, record ? record->CategoryNo : 0,
                               [&](Object& p) { items = &p.add<game::SecondaryButtonsControllerDressup>(); });
  for (Button* b : panel.items) {
    auto& d = b->object().add<game::SecondaryButtonsDelegateDressup>();
    d.ButtonImage = b->object().get<Image>();
    items->SecondaryButtons.push_back(&d);
  }
  items->SecondaryButtonsAnimator = panel.slide;
  items->SecondaryButtonsScrollRect = panel.list;
  items->SceneData = record;
  items->Glow = panel.glow;
}

// The category bar: each button opens its category and says where the camera goes for it.
ScrollSnap& category_bar_step(Object& ui, const Character& ch, game::MainButtonControllerDressup& mains) {
  const int slots = static_cast<int>(ch.categories.size());
  CategoryBar bar = category_bar(ui, slots, ch.folder, [&](Button& b, int number) {
    auto& d = b.object().add<game::MainButtonDelegateDressup>();
    d.ButtonIndex = number;
    d.ButtonImage = b.object().get<Image>();
    const bool head = std::find(std::begin(ch.zoom_head), std::end(ch.zoom_head), number) != std::end(ch.zoom_head);
    d.hasPan = head || number == ch.zoom_bouquet || number == ch.zoom_purse || number == ch.zoom_shoes;
    d.AnimationState = head                        ? CameraController::AnimationStates::ZoomedInHead
                       : number == ch.zoom_bouquet ? CameraController::AnimationStates::ZoomedInBuchet
                       : number == ch.zoom_purse   ? CameraController::AnimationStates::ZoomedInPoseta
                       : number == ch.zoom_shoes   ? CameraController::AnimationStates::ZoomedInPantofi
                                                   : CameraController::AnimationStates::ZoomedOut;
    mains.MainButtons.push_back(&d);
  });
  return *bar.pager;
}

}  // namespace

FigureLayout read_figure_layout(std::string_view text, const std::string& record, int slots) {
  FigureLayout out;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& ex) {
    out.covers_error = out.places_error = ex.what();
    return out;
  }
  try {
    const auto& covers = j.at("coversShoes").at(record);
    for (int slot = 0; slot < slots; ++slot)
      if (const std::string key = std::to_string(slot); covers.contains(key))
        out.covers_shoes[slot] = covers.at(key).get<std::vector<int>>();
  } catch (const std::exception& ex) {
    out.covers_shoes.clear();
    out.covers_error = ex.what();
  }
  try {
    const auto& places = j.at("burstPlaces").at(record);
    for (int slot = 0; slot < slots && !places.is_null(); ++slot) {
      const auto items = places.find(std::to_string(slot));
      if (items == places.end()) continue;
      std::vector<Vec3>& to = out.burst_places[slot];
      for (const auto& place : *items)
        to.push_back({place.at(0).get<float>(), place.at(1).get<float>(), place.at(2).get<float>()});
    }
  } catch (const std::exception& ex) {
    out.burst_places.clear();
    out.places_error = ex.what();
  }
  return out;
}

void build_dressup(Engine& e, int scene) {
  const Character& ch = character(scene);
  auto record = game::load_catalogue(e, ch.record);
  auto makeup = scene == game::kDressupMireasa ? game::load_catalogue(e, "BrideMakeupBigNew") : nullptr;

  // Category buttons first: a new visit starts with no category open.
  auto& mains = e.create_object("DressupControllers").add<game::MainButtonControllerDressup>();
  CameraController& camera = camera_step(e, ch);
  Object& figure = stage_step(e, scene);
  auto& manager = e.create_object("DressupManager").add<game::DressupManager>();
  const Layers layers = figure_step(e, figure, ch, scene, makeup != nullptr);
  camera.RochiiFusteAnimator = &shoe_fades_step(figure, ch);
  const FigureLayout layout = figure_layout(e, ch);
  particles_step(e, ch, layout);

  // The interface over the stage.
  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);
  const UniversalBar bar = universal_bar(ui, true);
  camera.UniversalButtonsAnimator = bar.fades;
  zoom_buttons_step(ui);
  item_panel_step(ui, record);
  ScrollSnap& pager = category_bar_step(ui, ch, mains);

  manager.DressupData = record;
  manager.MakeupData = makeup;
  manager.ModifImages = layers.modif;
  manager.StaticImages = layers.statics;
  manager.Reset = bar.reset;
  manager.Scroll = &pager;
  manager.DressIndexToHideOnShoes = covering(layout, 1);
  if (ch.skirt_slot >= 0) manager.FustaIndexToHideOnShoes = covering(layout, ch.skirt_slot);
  bar.shuffle->add_listener([&manager] { manager.Shuffle(); });

  snapshot_frame(e, &figure);
  transitions(e, input);
}

std::vector<std::string> dressup_pictures(Engine& e, int scene) {
  const Character& ch = character(scene);
  std::vector<std::string> out{art::kBackground[scene], ch.body, art::kZoomToggle, art::kZoomIn, art::kZoomOut};
  auto add = [&out](const std::vector<std::string>& more) { out.insert(out.end(), more.begin(), more.end()); };
  add(universal_bar_pictures(true));
  add(item_panel_pictures());
  add(category_bar_pictures(static_cast<int>(ch.categories.size()), ch.folder));
  add(snapshot_frame_pictures());
  add(transition_pictures());
  auto makeup = scene == game::kDressupMireasa ? game::load_catalogue(e, "BrideMakeupBigNew") : nullptr;
  add(game::DressupManager::FigurePictures(e, scene, game::load_catalogue(e, ch.record), makeup));
  if (scene == game::kDressupMireasa) add(painted_files(e, painted_face_names()));
  return out;
}

}  // namespace scenes
