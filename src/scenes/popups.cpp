// The pop-ups of the manager group: the backdrop and the settings, consent, withdraw and
// privacy-policy panels, wired once by the pop-up manager.
#include "popups/PopUps.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "popups/PopUpManager.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

// Shared by the panels' labels, the choices' words and the policy paragraphs; the words on ribbon
// buttons have their own near-white.
const Color kText{0.45f, 0.2f, 0.35f, 1};

// A panel over the whole screen (hidden until opened) with its picture in the middle.
Object& panel(Object& canvas, const std::string& name, const std::string& art, Vec2 size) {
  // Only the picture takes the given size. Callers add their contents to the returned object,
  // after the picture, so they are drawn over it and hidden or shown with it.
  Object& p = canvas.add_child(name);
  fill_parent(p);
  picture(p, "Panel", art, {0, 0}, size);
  p.set_active(false);
  return p;
}

// A wide button with words on the ribbon.
Button& text_button(Object& parent, const std::string& name, const std::string& text, Vec2 pos) {
  Button& b = button(parent, name, art::kTitlePanel, pos, {440, 100});
  label(b.object(), "Text", text, {0, 6}, {400, 70}, 32, {1, 0.97f, 0.98f, 1}, true);
  return b;
}

// Slider::create builds a working slider, then each part is dressed separately. A part whose
// sprite fails to load keeps the look it was created with, so missing art never costs the player
// the control.
Slider& volume_slider(Object& parent, const std::string& name, Vec2 pos) {
  Slider& s = Slider::create(parent, name, {380, 36});
  Object& o = s.object();
  o.set_local_position({pos.x, pos.y, 0});
  Resources& res = o.engine().resources();
  if (auto track = res.load_sprite(art::kSliderTrack)) o.get<Image>()->sprite = track;
  if (auto fill = res.load_sprite(art::kSliderFill)) {
    auto* img = s.fill->get<Image>();
    img->sprite = fill;
    // White lets the sprite show in its own colours; it is set only along with the sprite, so a
    // fill without art keeps its created colour.
    img->color = {1, 1, 1, 1};
  }
  if (auto knob = res.load_sprite(art::kSliderKnob)) {
    s.handle->get<Image>()->sprite = knob;
    // The knob is taller than the 36 unit slider, so it overhangs the track.
    s.handle->rect().size_delta = {64, 69};
  }
  s.min_value = 0;
  s.max_value = 1;
  return s;
}

// A choice with a box and its check mark; the mark is the button's child.
Button& choice(Object& parent, const std::string& name, const std::string& check, const std::string& text, Vec2 pos,
               Object*& mark) {
  // The mark comes back through the reference, so a caller can pass a pop-up's own field and have
  // it filled while the button is returned.
  Button& b = button(parent, name, art::kCheckBox, pos, {96, 96});
  mark = &picture(b.object(), check, art::kCheck, {0, 0}, {96, 96}).object();
  // The mark covers the whole box, so as a raycast target it would lie between the tap and the
  // button.
  mark->get<Image>()->raycast_target = false;
  // The words span 35 to 185 right of the box's middle. For Yes at -210 they end at -25, clear of
  // the No box, whose left edge is 90 - 48 = 42.
  label(b.object(), "Text", text, {110, 0}, {150, 60}, 36, kText, true);
  return b;
}

}  // namespace

// Names each picture that pop_ups uses, once even where panels share it; art added there belongs
// here too.
std::vector<std::string> pop_up_pictures() {
  return {art::kTitlePanel, art::kSliderTrack, art::kSliderFill, art::kSliderKnob, art::kCheckBox,
          art::kCheck,      art::kLargePanel,  art::kClose,      art::kSound,      art::kMusic,
          art::kConfirm,    art::kPopup,       art::kYes,        art::kNo,         art::kTallPanel};
}

void pop_ups(Object& group) {
  Object& canvas = group.add_child("PopUps");
  canvas.add<Canvas>().sort_order = 50;  // above every scene, under the transitions
  canvas.add<InputReceiver>();
  // The manager's pointers are still unset when add returns and are filled panel by panel below,
  // so nothing may rely on them before this function ends.
  auto& manager = group.add<game::PopUpManager>();

  // Added before the panels, so that it darkens the scene but stays behind them.
  Object& backdrop = canvas.add_child("BlackAlphaScreen");
  fill_parent(backdrop);
  backdrop.add<Image>().color = {0, 0, 0, 0.6f};
  backdrop.set_active(false);
  manager.BlackAlphaScreen = &backdrop;

  // Settings.
  Object& settings = panel(canvas, "SettingsPanel", art::kLargePanel, {640, 800});
  label(settings, "Title", "Settings", {0, 300}, {500, 80}, 52, kText, true);
  // Like the other three pop-up components, this sits on the canvas and not on its panel, which
  // starts inactive.
  auto& s = canvas.add<game::PopUps::Settings>();
  s.Panel = &settings;
  s.CloseBtn = &button(settings, "CloseBtn", art::kClose, {262, 340}, {96, 98});
  picture(settings, "SoundIcon", art::kSound, {-225, 175}, {90, 92});
  // Centred at 55 and 380 wide, the slider starts at -135, leaving 45 units after the icon, which
  // ends at -180.
  s.EffectsSlider = &volume_slider(settings, "EffectsSlider", {55, 175});
  picture(settings, "MusicIcon", art::kMusic, {-225, 50}, {90, 92});
  s.MusicSlider = &volume_slider(settings, "MusicSlider", {55, 50});
  s.PrivacyPolicyBtn = &text_button(settings, "PrivacyPolicyBtn", "Privacy Policy", {0, -85});
  s.PrivacySettingsBtn = &text_button(settings, "PrivacySettingsBtn", "Personalised Ads", {0, -195});
  s.WithdrawConsentBtn = &text_button(settings, "WithdrawConsentBtn", "Withdraw Consent", {0, -305});
  manager.Settings = &s;

  // The consent question.
  Object& privacy = panel(canvas, "PrivacySettingsPanel", art::kLargePanel, {640, 800});
  label(privacy, "Title", "Personalised Ads", {0, 300}, {540, 80}, 46, kText, true);
  label(privacy, "Question",
        "May the game show you ads chosen for your interests?\nYou can change this at any time in the settings.",
        {0, 150}, {540, 200}, 32, kText);
  auto& p = canvas.add<game::PopUps::PrivacySettings>();
  p.Panel = &privacy;
  // Neither check mark is hidden here, so both stay active until other code chooses between them.
  p.YesBtn = &choice(privacy, "YesBtn", "YesCheck", "Yes", {-210, -40}, p.YesCheck);
  p.NoBtn = &choice(privacy, "NoBtn", "NoCheck", "No", {90, -40}, p.NoCheck);
  p.ExitBtn = &button(privacy, "ExitBtn", art::kConfirm, {0, -230}, {130, 133});
  manager.PrivacySettings = &p;

  // The withdraw question.
  Object& withdraw = panel(canvas, "WithdrawConsentPanel", art::kPopup, {636, 438});
  label(withdraw, "Question",
        "Withdraw your consent to personalised ads?\nYou will still see ads, but none chosen for you.", {0, 70},
        {540, 180}, 32, kText, true);
  auto& w = canvas.add<game::PopUps::WithdrawConsent>();
  w.Panel = &withdraw;
  w.YesBtn = &button(withdraw, "YesBtn", art::kYes, {-110, -110}, {122, 124});
  w.NoBtn = &button(withdraw, "NoBtn", art::kNo, {110, -110}, {122, 124});
  manager.WithdrawConsent = &w;

  // The policy text, with links: a column of headings and paragraphs that scrolls. At the
  // smallest window (540 x 960, three quarters of the reference) its words are 18 pixels high.
  Object& policy = panel(canvas, "PrivacyPolicyPanel", art::kTallPanel, {660, 1140});
  auto& pp = canvas.add<game::PopUps::PrivacyPolicy>();
  pp.Panel = &policy;
  pp.Title = &label(policy, "Title", "Privacy Policy", {0, 480}, {460, 80}, 44, kText, true);
  pp.Close = &button(policy, "Close", art::kClose, {262, 500}, {90, 92});
  // The view spans -510 to 420 in height, below the title, whose box ends at 440, and inside the
  // panel's lower edge at -570.
  ScrollView& text = ScrollView::create(policy, "PrivacyPolicyText", {570, 930}, {570, 930});
  text.object().set_local_position({0, -45, 0});
  text.movement = ScrollView::Movement::Clamped;
  pp.Scroll = &text;
  pp.HeadingSize = 30;
  pp.ParagraphSize = 24;
  pp.HeadingColor = {0.72f, 0.2f, 0.42f, 1};
  pp.ParagraphColor = kText;
  manager.PrivacyPolicy = &pp;
}

}  // namespace scenes
