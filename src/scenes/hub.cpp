#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "core/CoverLsManager.h"
#include "core/RateTheAppScript.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Focus.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Toggle.h"
#include "popups/AgeData.h"
#include "popups/AskLocationScript.h"
#include "popups/PopUpManager.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

const Color kText{0.45f, 0.2f, 0.35f, 1};

// The ad service with its two units; the first one made stays for the whole run.
void ad_service(Engine& e) {
  Object& o = e.create_object("AdMob");
  auto& ads = o.add<game::AdMob>();
  ads.banner = &o.add<game::AdBanner>();
  ads.interstitial = &o.add<game::AdInterstitial>();
}

// What opens by itself on the run's first visit of the hub, once the manager group (with the
// pop-ups) is up: at the first frame, after everything the group's components do when created.
class FirstVisitPopUps : public Component {
 public:
  void first_frame() override {
    if (game::PopUpManager::instance) game::PopUpManager::instance->ActivateFirstTimeEnterPopUps();
  }
  const char* type_name() const override { return "FirstVisitPopUps"; }
};

// A modal layer over the hub: a dark screen that takes every tap, a panel in the middle.
Object& modal(Object& parent, const std::string& name, const std::string& art, Vec2 size) {
  Object& m = parent.add_child(name);
  fill_parent(m);
  m.add<Image>().color = {0, 0, 0, 0.6f};
  picture(m, "Panel", art, {0, 0}, size);
  return m;
}

Dropdown& list(Object& parent, const std::string& name, const std::string& placeholder, Vec2 pos, float width) {
  Dropdown& d = Dropdown::create(parent, name, {width, 72});
  d.object().set_local_position({pos.x, pos.y, 0});
  d.set_options({placeholder});
  d.font_size = 32;
  return d;
}

// The age question and its message for an incomplete date, on a canvas above the hub's.
void age_gate(Engine& e) {
  Object& c = canvas(e, "AgeGate", 40);
  auto& age = c.add<game::AgeData>();

  Object& panel = modal(c, "agePanel", art::kLargePanel, {660, 640});
  label(panel, "Title", "How old are you?", {0, 220}, {560, 80}, 48, kText, true);
  label(panel, "Hint", "Please choose your date of birth", {0, 140}, {560, 60}, 32, kText);
  age.yearDropdown = &list(panel, "yearDropdown", "Year", {-215, 20}, 170);
  age.monthDropdown = &list(panel, "monthDropdown", "Month", {-5, 20}, 230);
  age.dayDropdown = &list(panel, "dayDropdown", "Day", {205, 20}, 150);
  button(panel, "OkBtn", art::kConfirm, {-110, -175}, {122, 124}, [&age] {
    age.OnPressOk();
    age.PlayButtonSFX();
  });
  button(panel, "CancelBtn", art::kNo, {110, -175}, {122, 124}, [&age] {
    age.OnPressCancel();
    age.PlayButtonSFX();
  });
  age.agePanel = &panel;
  panel.set_active(false);  // shown by the question while no age is stored

  Object& message = modal(c, "incorrectPanel", art::kPopup, {636, 438});
  age.incorrectText = &label(message, "incorrectText", "", {0, 70}, {540, 140}, 40, kText, true);
  button(message, "BackBtn", art::kBack, {0, -110}, {122, 124}, [&age] {
    age.BackToPanel();
    age.PlayButtonSFX();
  });
  age.incorrectPanel = &message;
  message.set_active(false);
}

Toggle& location_choice(Object& parent, const std::string& name, const std::string& text, Vec2 pos) {
  Image& box = picture(parent, name, art::kCheckBox, pos, {96, 96});
  auto& t = box.object().add<Toggle>();
  Image& mark = picture(box.object(), "Checkmark", art::kCheck, {0, 0}, {96, 96});
  mark.raycast_target = false;
  t.checkmark = &mark.object();
  mark.object().set_active(false);
  label(box.object(), "Text", text, {200, 0}, {280, 60}, 34, kText, true);
  return t;
}

// The location question; nothing opens it, so it starts hidden.
void ask_location(Object& ui) {
  Object& holder = ui.add_child("AskLocationPanel");
  fill_parent(holder);
  auto& ask = holder.add<game::AskLocationScript>();
  Object& bg = modal(holder, "BG", art::kLargePanel, {640, 640});
  label(bg, "Question", "Where do you live?", {0, 210}, {540, 80}, 46, kText, true);
  ask.EU = &location_choice(bg, "EU", "In the EU", {-190, 70});
  ask.NonEU = &location_choice(bg, "NonEU", "Outside the EU", {-190, -50});
  ask.Confirm = &button(bg, "Confirm", art::kConfirm, {0, -200}, {122, 124});
  ask.Confirm->set_interactable(false);  // until a choice is made
  ask.BG = &bg;
  bg.set_active(false);
}

}  // namespace

void build_hub(Engine& e) {
  // The hub component comes first: it makes the manager group the rest of the game uses.
  const bool first_visit = !e.find("Manager(Clone)");
  Object& hub = e.create_object("Hub");
  auto& cover_ls = hub.add<game::CoverLsManager>();
  cover_ls.UnivManager = &manager_group();
  if (first_visit) hub.add<FirstVisitPopUps>();

  // Before the age gate, whose first frame may start it.
  ad_service(e);

  main_camera(e);
  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);

  background(ui, art::kBackground[0]);

  // Level selection: a button per activity and the album, under the rings.
  Object& levels = ui.add_child("LevelSelection");
  fill_parent(levels);
  picture(levels, "Logo", art::kLogo, {0, 505}, {260, 198});
  // Four rows of two, each button's caption under it.
  constexpr float kFirstRow = 290, kRowStep = 222, kCaptionY = -108, kCaptionHeight = 40;
  // From the logo's top to the last captions, clear of the corner buttons as they rise.
  shrink_above_banner(levels, 505 + 198 / 2, kFirstRow - 3 * kRowStep + kCaptionY - kCaptionHeight / 2);
  // A button for every scene of the table that has one, in build order, named after its index;
  // the keys' focus starts on the first.
  bool first_level = true;
  for (const game::SceneRow& row : game::SceneTable::Rows()) {
    if (!row.Level) continue;
    const int i = row.BuildIndex;
    const Vec2 pos{-140 + row.Level->Place.x * 280, kFirstRow - row.Level->Place.y * kRowStep};
    Button& b = button(levels, "Level" + std::to_string(i), row.Level->Picture, pos, {170, 175},
                       [&cover_ls, i] { cover_ls.ChangeScene(i); });
    if (std::exchange(first_level, false)) b.object().add<FocusStart>();
    label(b.object(), "Caption", row.Level->Caption, {0, kCaptionY}, {260, kCaptionHeight}, 30, {0.5f, 0.22f, 0.38f, 1},
          true);
    if (i == game::kAlbum) {
      wobble(b.object());
      cover_ls.AlbumBtn = &b;
    }
  }

  // Shared buttons wired by the manager group, in the screen's corners.
  pin_to(button(ui, "Settings", art::kSettings, {-285, 565}, {100, 102}).object(), {0, 1});
  pin_to(button(ui, "Privacy", art::kPrivacy, {285, 565}, {100, 102}).object(), {1, 1});
  pin_to(button(ui, "Rate", art::kRate, {-285, -575}, {100, 102}).object(), {0, 0});
  pin_to(button(ui, "MoreApps", art::kMoreApps, {285, -575}, {100, 102}).object(), {1, 0});
  // No control: raised above the banner it would run into the captions, so the strip covers it.
  label(ui, "Version", "", {0, -610}, {400, 30}, 22, {0.45f, 0.3f, 0.4f, 1});

  // The cover page in front of the level selection, seen at the first visit of a run.
  Object& cover = ui.add_child("Cover");
  fill_parent(cover);
  cover.add<Image>().color = {0.99f, 0.88f, 0.92f, 1};
  background(cover, art::kCover, "Art");
  // The name on a ribbon above the rings, clear of the couple under the arch.
  picture(cover, "Ribbon", art::kTitlePanel, {0, 572}, {640, 104});
  label(cover, "Title", "Wedding Makeover", {0, 576}, {600, 90}, 52, {1, 0.97f, 0.98f, 1}, true);
  Button& play = button(cover, "Play", art::kPlay, {0, -515}, {200, 202});
  pin_to(play.object(), {0.5f, 0});
  play.object().add<FocusStart>();

  // The rate panel, closed; its component stays on an active holder so it is there to open it.
  Object& rate_holder = ui.add_child("RateTheApp");
  fill_parent(rate_holder);
  Object& rate_bg = rate_holder.add_child("RateBG");
  fill_parent(rate_bg);
  rate_bg.add<Image>().color = {0, 0, 0, 0.55f};
  picture(rate_bg, "Panel", art::kPopup, {0, 0}, {636, 438});
  label(rate_bg, "Question", "Do you enjoy the game?\nPlease rate it!", {0, 80}, {520, 160}, 40,
        {0.45f, 0.2f, 0.35f, 1}, true);
  auto& rate = rate_holder.add<game::RateTheAppScript>();
  rate.BG = &rate_bg;
  rate.Yes = &button(rate_bg, "Yes", art::kYes, {-110, -110}, {122, 124});
  rate.No = &button(rate_bg, "No", art::kNo, {110, -110}, {122, 124});
  rate_bg.set_active(false);

  ask_location(ui);
  age_gate(e);

  auto& t = transitions(e, input);
  t.Cover = &cover;
}

std::vector<std::string> hub_pictures(Engine&) {
  std::vector<std::string> out{art::kBackground[0], art::kLogo,      art::kSettings,   art::kPrivacy, art::kRate,
                               art::kMoreApps,      art::kCover,     art::kTitlePanel, art::kPlay,    art::kPopup,
                               art::kYes,           art::kNo,        art::kBack,       art::kCheck,   art::kCheckBox,
                               art::kConfirm,       art::kLargePanel};
  for (const game::SceneRow& row : game::SceneTable::Rows())
    if (row.Level) out.push_back(row.Level->Picture);
  for (const std::string& p : transition_pictures()) out.push_back(p);
  return out;
}

}  // namespace scenes
