// ads=off, as a school sets it: in every scene no request reaches the network (even one that
// would serve), no strip keeps space, the controls sit where a game without a banner has them,
// the click counter stays idle and no full-screen ad shows; the age question is not asked and
// the children's policy text shows.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "popups/AgeData.h"
#include "popups/PopUpManager.h"
#include "popups/PopUps.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// Each scene with controls along its bottom edge, where a banner's strip would push them up.
const std::map<int, std::vector<std::string>> kBottom{
    {kMakeup, {"Category0", "Shuffle", "Done"}},
    {kDressupMireasa, {"Category1", "ZoomToggle", "Done"}},
    {kDressupMire, {"Category1", "Done"}},
    {kDressupBridesMaind, {"Category1", "Done"}},
    {kNails, {"Category0", "Done"}},
    {kRing, {"Category1", "Done"}},
    {kPhotoroom, {"Reset", "Done"}},
    {kAlbum, {"SaveToGalleryBtn"}},
};

using Places = std::map<std::string, eng::Rect>;

// One run walked through the hub and every scene, with what a player taps on the way; the
// bottom controls' places in each scene.
std::map<int, Places> walk(TestGame& g) {
  std::map<int, Places> places;
  g.start({540, 960});
  g.run(1.5);
  g.tap("Play");
  g.run(2.4);
  if (g.ads_off) {
    EXPECT_EQ(AdBanner::StripSpace(), 0) << "on the hub";
  }
  for (const auto& [scene, controls] : kBottom) {
    SCOPED_TRACE(scene);
    if (!g.ads_off) AdMob::clicksForAd = 0;  // with ads, no interstitial in the way
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    EXPECT_EQ(g.engine->active_scene_index(), scene);
    if (scene != kAlbum) {
      g.tap("SnapShot");  // counted for the interstitial where there are ads
      g.run(0.05);
      g.tap("CloseFrame");
      g.run(0.5);
    }
    for (const std::string& name : controls) places[scene][name] = g.screen_rect(g.object(name));
    if (g.ads_off) {
      EXPECT_EQ(AdBanner::StripSpace(), 0) << "no strip keeps space";
      EXPECT_EQ(AdBanner::StripHeight(), 0);
      EXPECT_EQ(g.engine->find("AdInterstitialView"), nullptr);
    }
  }
  return places;
}

}  // namespace

TEST(AdsOff, NoRequestNoStripNoCounterInAnySceneAndTheControlsSitAsWithoutABanner) {
  TestGame off;
  off.ads_off = true;
  off.adult = false;              // nobody has answered the age question
  off.ad_mode = eng::AdMode::Ok;  // a network that would serve, to show nothing asks it
  const auto places = walk(off);
  EXPECT_TRUE(off.ads->requests().empty());
  EXPECT_EQ(AdMob::clicksForAd, 0) << "the counter stays idle";
  EXPECT_FALSE(AdMob::IsInitialized);
  EXPECT_EQ(off.engine->log().count("AdMob initializing..."), 0u);
  EXPECT_EQ(off.engine->log().count("Ads are off: no banner and no full-screen ad in this run"), 1u);
  off.stop();

  // Where the controls sit in a game that never had a banner (no network at all).
  TestGame plain;
  plain.ad_mode = eng::AdMode::Offline;
  const auto without = walk(plain);
  plain.stop();
  for (const auto& [scene, controls] : places)
    for (const auto& [name, r] : controls) {
      SCOPED_TRACE(std::to_string(scene) + " " + name);
      const eng::Rect& p = without.at(scene).at(name);
      EXPECT_NEAR(r.y, p.y, 0.01f);
      EXPECT_NEAR(r.h, p.h, 0.01f);
      EXPECT_NEAR(r.x, p.x, 0.01f);
    }

  // With the ads on the same walk shows a banner's strip and moves the controls up.
  TestGame ads;
  ads.ad_mode = eng::AdMode::Ok;
  const auto with = walk(ads);
  EXPECT_FALSE(ads.ads->requests().empty());
  EXPECT_LT(with.at(kNails).at("Category0").y, without.at(kNails).at("Category0").y);
}

TEST(AdsOff, TheAgeQuestionIsNotAskedAndThePolicyForChildrenShows) {
  for (const int stored : {-100, 30}) {  // never answered; a grown-up's answer of before
    SCOPED_TRACE(stored);
    TestGame g;
    g.ads_off = true;
    g.adult = false;
    g.start();
    if (stored != -100) {
      g.engine->prefs().set_int("Age", stored);
      g.engine->prefs().flush();
      g.stop();
      g.ads_off = true;
      g.start();
    }
    g.run(0.2);
    const eng::Object* panel = g.engine->find("agePanel");
    EXPECT_TRUE(!panel || !panel->active_in_hierarchy()) << "the question is not asked";
    EXPECT_FALSE(AgeData::IsActive);
    EXPECT_TRUE(AgeData::IsUnderage);
    g.tap("Play");
    g.run(2.2);
    g.tap("Privacy");
    EXPECT_TRUE(g.engine->log().contains("~~~~~ IsUnderage: True"));
    EXPECT_EQ(PopUpManager::instance->PrivacyPolicy->Title->text, "Privacy Policy for Kids");
    EXPECT_EQ(g.engine->prefs().has("Age"), stored != -100) << "an answer of before is kept";
  }
}
