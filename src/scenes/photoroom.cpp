// The photo room: the bridesmaid, the groom and the bride side by side, the bride showing her
// painted nails and her ring, the character buttons and the reset with its confirmation.
#include "core/Catalogue.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "nails/NailManager.h"
#include "photoroom/DragAndDrop.h"
#include "photoroom/PhotoShootManager.h"
#include "photoroom/PhotoroomRingController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "ring/SmallStoneScript.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

// Each figure's 720 x 1280 frame at this scale, its feet near the bottom of the screen; a
// figure's object sits at the middle of its body, where its drag limits apply.
constexpr float kFigureScale = 0.62f;
constexpr Vec2 kBodyMiddle{360, 600};  // in the frame
constexpr float kMiddleY = -173;       // canvas pixels
constexpr float kSide = 215;           // the bridesmaid left of the bride, the groom right

// The bride's left hand (the viewer's right) is the nail salon's hand in miniature, drawn in
// her figure turned half round, fingers down: at this scale of the salon's 720 x 1280 frame,
// whose wrist (416, 1280) meets the end of her arm at (500, 664) of her frame (y down). Her
// nails, turned as they are read, lie on it in a frame at this corner (her frame, y up).
constexpr float kHandScale = 0.1f;
constexpr Vec2 kHandWrist{416, 1280};
constexpr Vec2 kArmEnd{500, 664};
constexpr Vec2 kHandCorner{kArmEnd.x - kHandScale * (720 - kHandWrist.x),
                           1280 - kArmEnd.y - (kHandScale * kHandWrist.y)};
// The hand's middle and reach in that frame: a tap there zooms onto the ring.
constexpr Vec2 kHandMiddle{290, 840}, kHandReach{540, 920};
// The ring on her ring finger, in the turned hand frame (the salon's (338, 720)), at this scale
// of its 720 x 720 frame, whose band is centred at (360, 300).
constexpr Vec2 kRingOnFinger{720 - 338, 720};
constexpr float kRingScale = 0.5f;
constexpr Vec2 kRingCentre{360, 300};
// The zoom looks 0.12 world units right of the ring view: the view sits that far left of the
// band's centre (in hand frame units), so the zoom comes to rest on the band.
constexpr float kZoomAside = 0.12f * 128 / (kFigureScale * kHandScale);
constexpr Vec2 kStoneLayer{360, 420};  // as in the ring designer
constexpr float kStoneSize = 44;

Image& native_layer(Object& parent, const std::string& name) {
  Object& o = parent.add_child(name);
  auto& img = o.add<Image>();
  img.native = true;
  img.raycast_target = false;
  o.set_active(false);
  return img;
}

// A painted picture covers its whole frame, one texture pixel per frame pixel.
Image& whole_layer(Object& parent, const std::string& name) {
  Object& o = parent.add_child(name);
  auto& img = o.add<Image>();
  img.raycast_target = false;
  o.rect().pivot = {0, 0};
  o.rect().size_delta = {720, 1280};
  o.set_active(false);
  return img;
}

// A figure that the player drags: an invisible target over its body, and its frame of layers.
Object& figure(Object& stage, const std::string& name, float x, const char* body) {
  Object& f = stage.add_child(name);
  f.rect().size_delta = {200, 720};
  f.set_local_position({x, kMiddleY, 0});
  f.add<Image>().color = {1, 1, 1, 0};
  f.add<game::DragAndDrop>();
  Object& frame = f.add_child("Frame");
  frame.rect().size_delta = {0, 0};
  frame.rect().pivot = {0, 0};
  frame.set_local_position({-kBodyMiddle.x * kFigureScale, -kBodyMiddle.y * kFigureScale, 0});
  frame.set_local_scale({kFigureScale, kFigureScale, 1});
  Image& b = native_layer(frame, "Body");
  b.sprite = stage.engine().resources().load_sprite(body);
  b.object().set_active(true);
  return frame;
}

std::vector<Image*> layers(Object& frame, const std::vector<const char*>& names, const std::vector<int>& stacking) {
  std::vector<Image*> out(names.size());
  for (int slot : stacking) out[slot] = &native_layer(frame, names[slot]);
  return out;
}

struct Room {
  std::vector<Image*> bride, makeup, nails, ring = std::vector<Image*>(2), groom, maid;
  Object *mireasa = nullptr, *mire = nullptr, *pers2 = nullptr, *stones = nullptr, *ring_view = nullptr;
  Image* sparkle = nullptr;
};

void bride_step(Object& stage, Room& r) {
  Object& frame = figure(stage, "Mireasa", 0, "Characters/Bride/Body");
  r.mireasa = frame.parent();
  // Her makeup goes on her face: the face-size pictures at a third of their size, the head
  // where the figure's head is; the lashes are figure-size pictures.
  const char* makeup[8] = {"Eyeshadow", "Lashes", "Eyeliner", "Lipstick", "Brows", "Blush", "Glitter", "Gems"};
  for (int m = 0; m < 8; ++m) {
    Image& img = m == 1 ? native_layer(frame, makeup[m]) : whole_layer(frame, makeup[m]);
    if (m != 1) {
      img.object().rect().size_delta = {720.f / 3, 1280.f / 3};
      img.object().set_local_position({360 - 120, 1045 - 240, 0});
    }
    r.makeup.push_back(&img);
  }
  r.bride = layers(frame,
                   {"Hair", "Dress", "Skirt", "Top", "Earrings", "Necklace", "Shoes", "Bouquet", "Purse", "Headpiece",
                    "Gloves", "Belt"},
                   {6, 1, 2, 3, 11, 10, 5, 4, 0, 9, 7, 8});

  // Over her gloves, under what she holds.
  Object& hand = frame.add_child("BrideHand");
  hand.set_sibling_index(r.bride[10]->object().sibling_index() + 1);
  hand.rect().size_delta = {0, 0};
  hand.rect().pivot = {0, 0};
  hand.set_local_position({kHandCorner.x, kHandCorner.y, 0});
  hand.set_local_scale({kHandScale, kHandScale, 1});
  for (const char* n : {"Polish", "NailArt", "Decorations"}) r.nails.push_back(&whole_layer(hand, n));

  Object& view = hand.add_child("RingView");
  view.rect().size_delta = {0, 0};
  view.set_local_position({kRingOnFinger.x - kZoomAside, kRingOnFinger.y, 0});
  view.set_local_scale({kRingScale, kRingScale, 1});
  r.ring_view = &view;
  Object& rf = view.add_child("RingFrame");
  rf.rect().size_delta = {0, 0};
  rf.rect().pivot = {0, 0};
  rf.set_local_position({kZoomAside / kRingScale - kRingCentre.x, -kRingCentre.y, 0});
  // A tap on her hand, or on the ring itself, zooms onto the ring.
  Object& tap = view.add_child("RingTap");
  tap.rect().size_delta = {kHandReach.x / kRingScale, kHandReach.y / kRingScale};
  tap.set_local_position(
      {(kHandMiddle.x - kRingOnFinger.x + kZoomAside) / kRingScale, (kHandMiddle.y - kRingOnFinger.y) / kRingScale, 0});
  tap.add<Image>().color = {1, 1, 1, 0};
  Image& band = native_layer(rf, "BrideRing");
  band.raycast_target = true;
  r.ring[0] = &band;
  r.ring[1] = &native_layer(rf, "BrideRingStone");
  Object& stones = rf.add_child("SmallStones");
  stones.rect().size_delta = {0, 0};
  stones.set_local_position({kStoneLayer.x, kStoneLayer.y, 0});
  r.stones = &stones;
  Image& shine = picture(view, "Stralucire", "", {kZoomAside / kRingScale, 150}, {260, 260});
  shine.raycast_target = false;
  shine.object().set_active(false);
  r.sparkle = &shine;
}

void groom_step(Object& stage, Room& r) {
  Object& frame = figure(stage, "Mire", kSide, "Characters/Groom/Body");
  r.mire = frame.parent();
  // The coat tails hang behind the body; the pocket square goes over the jacket.
  Image& back = native_layer(frame, "JacketBack");
  back.object().set_sibling_index(0);
  r.groom = layers(frame, {"Hair", "Jacket", "Trousers", "Shoes", "Neckwear", "Boutonniere"}, {2, 3, 4, 1});
  Image& square = native_layer(frame, "PocketSquare");
  r.groom[5] = &native_layer(frame, "Boutonniere");
  r.groom[0] = &native_layer(frame, "Hair");
  r.groom.push_back(&back);
  r.groom.push_back(&square);
}

void maid_step(Object& stage, Room& r) {
  Object& frame = figure(stage, "Pers2", -kSide, "Characters/BridesMaid/Body");
  r.pers2 = frame.parent();
  r.maid = layers(frame, {"Hair", "Dress", "Top", "Skirt", "HairAccessory", "Necklace", "Shoes", "Bouquet"},
                  {6, 1, 3, 2, 5, 0, 4, 7});
}

Template stone_prefab() {
  return {"Stone", [](Object& root) {
            root.rect().size_delta = {kStoneSize, kStoneSize};
            root.add<Image>().raycast_target = false;
            root.add<game::SmallStoneScript>();
          }};
}

constexpr const char* kCharButtons[3] = {"UI/Buttons/CharBride", "UI/Buttons/CharGroom", "UI/Buttons/CharMaid"};

struct Controls {
  Button *chars = nullptr, *bride = nullptr, *groom = nullptr, *maid = nullptr;
  Animator* slide = nullptr;
  Object* reset_panel = nullptr;
  Button *yes = nullptr, *no = nullptr;
};

// The character buttons in a panel that slides out of the left edge.
Controls character_buttons(Object& ui, Object& bar) {
  Controls c;
  c.chars = &button(bar, "CharBtn", "UI/Buttons/Characters", {-285, 335}, {100, 102});
  pin_to(c.chars->object(), {0, 1});
  Object& panel = picture(ui, "CharPanel", art::kTitlePanel, {0, 0}, {340, 130}).object();
  panel.rect().anchor_min = panel.rect().anchor_max = {0, 0.5f};
  panel.set_local_position({-180, 220, 0});
  // Each character's face on a tile, lit while the character shows.
  c.bride = &button(panel, "MireasaBtn", kCharButtons[0], {-105, 0}, {100, 104});
  c.groom = &button(panel, "MireBtn", kCharButtons[1], {0, 0}, {100, 104});
  c.maid = &button(panel, "Pers2Btn", kCharButtons[2], {105, 0}, {100, 104});
  for (Button* b : {c.bride, c.groom, c.maid}) b->object().get<Image>()->material = Material::Highlight;
  auto& a = panel.add<Animator>();
  a.add_state({"Closed", 1, false, {{"", AnimProperty::PositionX, {{0, -180}}}}, {}});
  a.add_state({"CharBtnsOn", 0.3f, false, {{"", AnimProperty::PositionX, {{0, -180}, {0.3f, 183}}}}, {}});
  a.add_state({"CharBtnsOff", 0.3f, false, {{"", AnimProperty::PositionX, {{0, 183}, {0.3f, -180}}}}, {}});
  a.play("Closed");
  c.slide = &a;
  return c;
}

// "Reset" asks first: every activity goes back to its defaults.
void reset_panel(Object& ui, Controls& c) {
  Object& dim = ui.add_child("ResetPanel");
  fill_parent(dim);
  dim.add<Image>().color = {0, 0, 0, 0.55f};
  Image& back = picture(dim, "ResetBack", art::kPopup, {0, 0}, {600, 412});
  label(back.object(), "ResetQuestion", "Start every activity afresh?", {0, 70}, {520, 150}, 40, {0.33f, 0.2f, 0.3f, 1},
        true);
  c.yes = &button(back.object(), "ResetYes", art::kYes, {-110, -100}, {120, 122});
  c.no = &button(back.object(), "ResetNo", art::kNo, {110, -100}, {120, 122});
  dim.set_active(false);
  c.reset_panel = &dim;
}

}  // namespace

void build_photoroom(Engine& e) {
  auto bride = game::load_catalogue(e, "BrideDressupNew");
  auto makeup = game::load_catalogue(e, "BrideMakeupBigNew");
  auto nails = game::load_catalogue(e, "NailsNew");
  auto groom = game::load_catalogue(e, "GroomDressupNew");
  auto maid = game::load_catalogue(e, "BridesMaidDressupNew");
  auto ring = game::load_ring_catalogue(e, "RingNew");

  main_camera(e);
  Object& stage = world_canvas(e, "Stage");
  stage.add<InputReceiver>();  // the figures are dragged, the ring is tapped
  background(stage, art::kBackground[game::kPhotoroom]);
  Room r;
  maid_step(stage, r);
  groom_step(stage, r);
  bride_step(stage, r);
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  pm.SpawnPositions = {{0, 0}};
  pm.SpawnSizes = {1};

  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);
  const UniversalBar bar = universal_bar(ui, false);
  Controls c = character_buttons(ui, *bar.root);
  reset_panel(ui, c);

  auto& zoom = r.ring_view->add<game::PhotoroomRingController>();
  for (int i = 0; i < 3; ++i) zoom.Straluciri.push_back(e.resources().load_sprite("Ring/Shine/" + std::to_string(i)));
  zoom.Stralucire = r.sparkle;
  // "Done" stays: while the camera is on the ring it is the way back out.
  for (Button* b : {bar.snapshot, bar.reset, c.chars, c.bride, c.groom, c.maid})
    zoom.FadeObjects.push_back(b->object().get<Image>());

  auto& m = e.create_object("PhotoShootManager").add<game::PhotoShootManager>();
  m.BrideDressup = bride;
  m.BrideMakeup = makeup;
  m.NailsData = nails;
  m.GroomDressup = groom;
  m.Pers2Dressup = maid;
  m.Ring = ring;
  m.BrideDressupImages = r.bride;
  m.BrideMakeupImages = r.makeup;
  m.BrideRingImages = r.ring;
  m.BrideNailsImages = r.nails;
  m.TurnNails = true;
  m.GroomImages = r.groom;
  m.Pers2Images = r.maid;
  m.SmallStonePrefab = stone_prefab();
  m.RingStoneSmallParent = r.stones;
  m.CharBtnsAnim = c.slide;
  m.CharBtn = c.chars;
  m.MireasaBtn = c.bride;
  m.MireBtn = c.groom;
  m.Pers2Btn = c.maid;
  m.Mireasa = r.mireasa;
  m.Mire = r.mire;
  m.Pers2 = r.pers2;
  m.Reset = bar.reset;
  m.ResetPanel = c.reset_panel;
  m.ResetYes = c.yes;
  m.ResetNo = c.no;
  snapshot_frame(e, nullptr);

  transitions(e, input);
}

std::vector<std::string> photoroom_pictures(Engine& e) {
  std::vector<std::string> out{art::kBackground[game::kPhotoroom],
                               "Characters/BridesMaid/Body",
                               "Characters/Groom/Body",
                               "Characters/Bride/Body",
                               "UI/Buttons/Characters",
                               art::kTitlePanel,
                               kCharButtons[0],
                               kCharButtons[1],
                               kCharButtons[2],
                               art::kPopup,
                               art::kYes,
                               art::kNo};
  auto add = [&out](const std::vector<std::string>& more) { out.insert(out.end(), more.begin(), more.end()); };
  for (int i = 0; i < 3; ++i) out.push_back("Ring/Shine/" + std::to_string(i));
  add(universal_bar_pictures(false));
  add(snapshot_frame_pictures());
  add(transition_pictures());
  add(game::PhotoShootManager::ScenePictures(
      e, {game::load_catalogue(e, "BrideDressupNew"), game::load_catalogue(e, "BrideMakeupBigNew"),
          game::load_catalogue(e, "GroomDressupNew"), game::load_catalogue(e, "BridesMaidDressupNew"),
          game::load_ring_catalogue(e, "RingNew")}));
  std::vector<std::string> files = painted_face_names();
  for (int c = 0; c < 3; ++c) files.push_back(game::NailManager::LeftFileOf(c));
  add(painted_files(e, files));
  return out;
}

}  // namespace scenes
