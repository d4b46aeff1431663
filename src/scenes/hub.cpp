#include "core/CoverLsManager.h"
#include "core/RateTheAppScript.h"
#include "core/TranzitieScript.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

void build_hub(Engine& e) {
  // The hub component comes first: it makes the manager group the rest of the game uses.
  Object& hub = e.create_object("Hub");
  auto& cover_ls = hub.add<game::CoverLsManager>();
  cover_ls.UnivManager = &manager_group();

  main_camera(e);
  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);

  picture(ui, "Background", art::kBackground[0], {0, 0}, {720, 1280});

  // Level selection: a button per activity and the album, under the rings.
  Object& levels = ui.add_child("LevelSelection");
  fill_parent(levels);
  picture(levels, "Logo", art::kLogo, {0, 505}, {260, 198});
  const char* names[9] = {"", "Makeup", "Bride", "Groom", "Bridesmaid", "Nails", "Ring", "Photo Room", "Album"};
  for (int i = 1; i <= 8; ++i) {
    const int col = (i - 1) % 2, row = (i - 1) / 2;
    const Vec2 pos{col == 0 ? -140.f : 140.f, 290.f - row * 222.f};
    Button& b = button(levels, "Level" + std::to_string(i), art::kLevel[i], pos, {170, 175},
                       [&cover_ls, i] { cover_ls.ChangeScene(i); });
    label(b.object(), "Caption", names[i], {0, -108}, {260, 40}, 30, {0.5f, 0.22f, 0.38f, 1}, true);
    if (i == 8) {
      wobble(b.object());
      cover_ls.AlbumBtn = &b;
    }
  }

  // Shared buttons wired by the manager group.
  button(ui, "Settings", art::kSettings, {-285, 565}, {100, 102});
  button(ui, "Privacy", art::kPrivacy, {285, 565}, {100, 102});
  button(ui, "Rate", art::kRate, {-285, -575}, {100, 102});
  button(ui, "MoreApps", art::kMoreApps, {285, -575}, {100, 102});
  label(ui, "Version", "", {0, -610}, {400, 30}, 22, {0.45f, 0.3f, 0.4f, 1});

  // The cover page in front of the level selection, seen at the first visit of a run.
  Object& cover = ui.add_child("Cover");
  fill_parent(cover);
  cover.add<Image>().color = {0.99f, 0.88f, 0.92f, 1};
  picture(cover, "Art", art::kCover, {0, 0}, {720, 1280});
  // The name on a ribbon above the rings, clear of the couple under the arch.
  picture(cover, "Ribbon", art::kTitlePanel, {0, 572}, {640, 104});
  label(cover, "Title", "Wedding Makeover", {0, 576}, {600, 90}, 52, {1, 0.97f, 0.98f, 1}, true);
  button(cover, "Play", art::kPlay, {0, -515}, {200, 202});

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

  auto& t = transitions(e, input);
  t.Cover = &cover;
}

std::vector<std::string> hub_pictures(Engine&) {
  std::vector<std::string> out{art::kBackground[0], art::kLogo,     art::kSettings, art::kPrivacy,
                               art::kRate,          art::kMoreApps, art::kCover,    art::kTitlePanel,
                               art::kPlay,          art::kPopup,    art::kYes,      art::kNo};
  for (int i = 1; i <= 8; ++i) out.push_back(art::kLevel[i]);
  for (const std::string& p : transition_pictures()) out.push_back(p);
  return out;
}

}  // namespace scenes
