/*
 * Tests the lookup of items and defaults in a catalogue record, the messages for records that do
 * not fit together, and the sorting of screens by aspect ratio. The parser is given text directly;
 * load_catalogue goes through an engine on a temporary directory, where a failure gives a null
 * pointer and a log line with the record's name.
 */
#include <gtest/gtest.h>

#include "core/Catalogue.h"
#include "core/GameManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

using namespace game;
using namespace testing_support;

TEST(Catalogue, TheDecalsRuleFindsItemsAndDefaults) {
  _data_new_string c;
  // The first number is an offset and the others are category sizes. Category 1 therefore starts
  // at 0 + 4 and its item 2 is 6; category 2 covers 9 to 11. Defaults counts back from the
  // category's end, so 1 picks the last item: 11 there, 8 in category 1.
  c.Decals = {0, 4, 5, 3};
  c.Defaults = {0, 1, 1};
  EXPECT_EQ(c.categories(), 3);
  EXPECT_EQ(c.Item(1, 2), 6);
  EXPECT_EQ(c.Default(2), 11);
  EXPECT_EQ(c.Default(1), 8);
  EXPECT_EQ(c.Start(0), 0);
  c.Decals = {2, 3};  // pictures before category 0
  c.Defaults = {1};
  EXPECT_EQ(c.Item(0, 0), 2);
  EXPECT_EQ(c.Default(0), 4);
}

TEST(Catalogue, ARecordThatDoesNotMatchIsAnErrorNamingIt) {
  const std::string good = R"({"ModifiableImages":["a","b","c"],"AdditionalImages":[""],"MainButtonImages":[],
    "SecondaryButtonImages":[],"CategoryNo":2,"Decals":[0,2,1],"Defaults":[0,1]})";
  _data_new_string c;
  std::string error;
  ASSERT_TRUE(parse_catalogue(good, c, error)) << error;
  EXPECT_EQ(c.AdditionalImages, std::vector<std::string>{""});
  struct Bad {
    std::string text;
    const char* says;
  };
  // After the first three, each text is the good record with one spot changed. In [0,2,9] the
  // numbers add up to 11 pictures while the record has three.
  for (const Bad& b :
       {Bad{"{", "not JSON"}, Bad{"[]", "not a record"}, Bad{R"({"ModifiableImages":"x"})", "ModifiableImages"},
        Bad{std::string(good).replace(good.find("[0,1]"), 5, "[0]"), "one entry more"},
        Bad{std::string(good).replace(good.find("[0,2,1]"), 7, "[0,2,9]"), "need 11 pictures"},
        Bad{std::string(good).replace(good.find("\"b\""), 3, 1, '7'),
            "ModifiableImages[1]"},  // '7' as a char: GCC 12 warns falsely on "7"
        Bad{std::string(good).replace(good.find("2,\"Decals"), 1, "-2"), "CategoryNo"}}) {
    EXPECT_FALSE(parse_catalogue(b.text, c, error)) << b.text;
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
  TempDir d;
  std::filesystem::create_directories(d / "assets/Catalogues");
  ASSERT_TRUE(eng::write_file_atomically(d / "assets/Catalogues/Broken.json", "{}"));
  eng::Engine e(options_in(d, d / "assets"));
  EXPECT_EQ(load_catalogue(e, "Broken"), nullptr);
  EXPECT_TRUE(e.log().contains("The catalogue Broken"));
  EXPECT_EQ(load_catalogue(e, "Absent"), nullptr);
  EXPECT_TRUE(e.log().contains("The catalogue Absent cannot be read"));
}

TEST(GameManagerTest, ScreensAreClassifiedExactly) {
  struct Case {
    float w, h;
    GameManager::AspectRatios want;
  };
  // The limit is exact: 1080 / 1920 is 0.5625 and Normal, while one pixel more of width, about
  // 0.5630, is already Wide.
  for (const Case c :
       {Case{1080, 1920, GameManager::AspectRatios::Normal}, Case{1080, 2340, GameManager::AspectRatios::High},
        Case{1536, 2048, GameManager::AspectRatios::Wide}, Case{1081, 1920, GameManager::AspectRatios::Wide}})
    EXPECT_EQ(GameManager::Classify(c.w / c.h), c.want) << c.w << "x" << c.h;
}
