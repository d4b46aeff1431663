// The ad stand-in on the engine's screen: the house ads drawn over everything, the close box,
// and pointer targets that keep the player's taps from the game beneath.
#include <algorithm>
#include <cmath>

#include "platform/AdCore.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Texture.h"

namespace eng {

namespace {

// A round dark button with a white cross.
std::shared_ptr<Texture> make_close_box(int size) {
  auto t = std::make_shared<Texture>(size, size, Color32{0, 0, 0, 0});
  const float c = (size - 1) / 2.f, r = size / 2.f, arm = size * 0.28f, half_width = size * 0.06f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x - c, dy = y - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      const float a = std::min(1.f, r - d);
      const bool cross = std::max(std::fabs(dx), std::fabs(dy)) <= arm &&
                         (std::fabs(dx - dy) <= half_width * 1.41f || std::fabs(dx + dy) <= half_width * 1.41f);
      const std::uint8_t v = cross ? 255 : 40;
      t->set_pixel(x, y, {v, v, v, static_cast<std::uint8_t>(a * (cross ? 255 : 210))});
    }
  t->name = "ad close box";
  return t;
}

// The part of the screen a picture covers when fitted inside it, keeping its shape.
Rect fit(Vec2 screen, const Texture& t) {
  const float k = std::min(screen.x / t.width(), screen.y / t.height());
  const float w = t.width() * k, h = t.height() * k;
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

class AdTap : public Component {
 public:
  std::function<void()> on_click;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override {
    if (on_click) on_click();
  }
  const char* type_name() const override { return "AdTap"; }
};

// Draws the ads on the screen and takes the player's input on them. The pictures go through
// the engine's screen drawing at the end of the frame, so nothing the game draws that frame
// (the black bar behind the banner included) covers them; invisible pointer targets on an
// overlay canvas above every other canvas keep taps from reaching the game beneath. Made
// before any scene, it is the first component of every frame and sees the back key first.
class AdOverlay : public Component {
 public:
  // How long after an interstitial closes the screen still takes no taps: the close box lies
  // over the scene's own corner buttons, and the second tap of a double tap must not land on them.
  static constexpr double kTapShield = 0.4;

  std::shared_ptr<AdCore> core;
  Object* banner_target = nullptr;
  Object* interstitial_target = nullptr;
  Object* picture_target = nullptr;
  Object* close_target = nullptr;
  std::shared_ptr<Texture> close_box;

  void created() override { start(draw_loop()); }

  void every_frame() override {
    if (core->display(engine().screen_size()).interstitial && engine().back_pressed()) {
      // The ad answers the back key; the game beneath never sees it.
      engine().consume_back();
      engine().log().info("Back key closes the interstitial ad");
      core->close_interstitial();
    }
    // On the engine's clock the answers due by now come here, before the game's components
    // run, so every run raises them at the same frame.
    if (core->on_frames()) core->answer_due(engine().time());
    layout(core->display(engine().screen_size()));
  }
  void after_every_frame() override { layout(core->display(engine().screen_size())); }
  const char* type_name() const override { return "AdOverlay"; }

 private:
  Routine draw_loop() {
    for (;;) {
      co_await end_of_frame();
      draw(core->display(engine().screen_size()));
    }
  }

  Rect close_rect(Vec2 s) const {
    const float c = std::round(std::min(s.x, s.y) * 0.09f), margin = std::round(c / 3);
    return {s.x - margin - c, s.y - margin - c, c, c};
  }

  // Pointer targets follow what is drawn, in canvas units (the canvas is scaled by height).
  void layout(const AdCore::Display& d) {
    const Vec2 s = engine().screen_size();
    const float k = s.y > 0 ? s.y / Canvas::kReferenceHeight : 1;
    banner_target->set_active(d.banner != nullptr);
    if (d.banner) {
      auto& r = banner_target->rect();
      r.anchor_min = r.anchor_max = r.pivot = {0.5f, d.banner_rect.y > 0 ? 1.f : 0.f};
      r.size_delta = {d.banner_rect.w / k, d.banner_rect.h / k};
      banner_target->set_local_position({0, 0, 0});
    }
    const bool showing = d.interstitial != nullptr;
    if (showing_ && !showing) shield_until_ = engine().time() + kTapShield;
    showing_ = showing;
    // After the close the whole screen stays a target that does nothing, for a moment.
    interstitial_target->set_active(showing || engine().time() < shield_until_);
    picture_target->set_active(showing);
    close_target->set_active(showing);
    if (showing) {
      const Rect p = fit(s, *d.interstitial);
      auto& pr = picture_target->rect();
      pr.anchor_min = pr.anchor_max = pr.pivot = {0.5f, 0.5f};
      pr.size_delta = {p.w / k, p.h / k};
      picture_target->set_local_position({(p.x + p.w / 2 - s.x / 2) / k, (p.y + p.h / 2 - s.y / 2) / k, 0});
      const Rect c = close_rect(s);
      auto& r = close_target->rect();
      r.anchor_min = r.anchor_max = r.pivot = {1, 1};
      r.size_delta = {c.w / k, c.h / k};
      close_target->set_local_position({-(s.x - c.x - c.w) / k, -(s.y - c.y - c.h) / k, 0});
    }
  }

  void draw(const AdCore::Display& d) {
    const Vec2 s = engine().screen_size();
    if (d.banner) engine().draw_on_screen(d.banner_rect, d.banner, {1, 1, 1, 1});
    if (d.interstitial) {
      engine().draw_on_screen({0, 0, s.x, s.y}, nullptr, {0, 0, 0, 1});
      engine().draw_on_screen(fit(s, *d.interstitial), d.interstitial, {1, 1, 1, 1});
      engine().draw_on_screen(close_rect(s), close_box, {1, 1, 1, 1});
    }
  }

  bool showing_ = false;
  double shield_until_ = -1;
};

}  // namespace

void build_ad_overlay(Engine& engine, const std::shared_ptr<AdCore>& core) {
  Object& root = engine.create_object("AdsOverlay");
  engine.keep_across_loads(root);
  auto& canvas = root.add<Canvas>();
  canvas.mode = Canvas::Mode::Overlay;
  canvas.sort_order = 1 << 30;
  root.add<InputReceiver>();

  auto invisible_target = [](Object& o) {
    auto& img = o.add<Image>();
    img.color = {0, 0, 0, 0};  // drawn by the overlay; here only to catch the pointer
  };
  Object& banner = root.add_child("AdBannerView");
  invisible_target(banner);
  banner.add<AdTap>().on_click = [&log = engine.log()] { log.info("Banner ad tapped"); };
  banner.set_active(false);

  Object& inter = root.add_child("AdInterstitialView");
  auto& r = inter.rect();
  r.anchor_min = {0, 0};
  r.anchor_max = {1, 1};
  r.size_delta = {0, 0};
  invisible_target(inter);
  // The house ad itself answers a tap as the banner does: it is counted, and leads nowhere.
  Object& picture = inter.add_child("AdInterstitialPicture");
  invisible_target(picture);
  picture.add<AdTap>().on_click = [&log = engine.log()] { log.info("Interstitial ad tapped"); };
  Object& close = inter.add_child("AdInterstitialClose");
  invisible_target(close);
  close.add<AdTap>().on_click = [c = core.get()] { c->close_interstitial(); };
  inter.set_active(false);

  auto& overlay = root.add<AdOverlay>();
  overlay.core = core;
  overlay.banner_target = &banner;
  overlay.interstitial_target = &inter;
  overlay.picture_target = &picture;
  overlay.close_target = &close;
  overlay.close_box = make_close_box(96);
}

}  // namespace eng
