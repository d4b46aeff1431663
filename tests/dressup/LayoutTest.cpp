// The layout file's reader: what each dress-up figure takes from it, each part read on its own.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "scenes/scenes.h"

using scenes::FigureLayout;
using scenes::read_figure_layout;

// An empty error string means that part was read. The lookups with at(1) throw if the figure has
// no such entry, which GoogleTest reports as a failure.
TEST(FigureLayout, TheShippedFileGivesEveryFigureItsPart) {
  std::string text;
  ASSERT_TRUE(eng::read_whole_file(std::string(WEDDING_TEST_ASSETS_DIR) + "/Layout.json", text));
  const FigureLayout bride = read_figure_layout(text, "BrideDressupNew", 12);
  EXPECT_EQ(bride.covers_error, "");
  EXPECT_EQ(bride.places_error, "");
  EXPECT_FALSE(bride.covers_shoes.at(1).empty()) << "the long dresses";
  EXPECT_FALSE(bride.burst_places.at(1).empty());
  const FigureLayout groom = read_figure_layout(text, "GroomDressupNew", 6);
  EXPECT_EQ(groom.covers_error, "");
  EXPECT_TRUE(groom.covers_shoes.empty()) << "nothing of his hides his shoes";
}

// Each row gives the text and which of its two parts should read for the record "R". A damaged
// part must leave its own error and spoil nothing in the other; text that is not JSON fails both.
TEST(FigureLayout, ADamagedPartReadsAsNothingAndTheOtherStays) {
  struct Case {
    const char* what;
    const char* text;
    bool covers, places;  // read, or damaged
  };
  const Case cases[] = {
      {"both parts", R"({"coversShoes": {"R": {"1": [0, 2]}}, "burstPlaces": {"R": {"1": [[360, 446, 1.6]]}}})", true,
       true},
      {"a place short of its size",
       R"({"coversShoes": {"R": {"1": [0, 2]}}, "burstPlaces": {"R": {"1": [[360, 446]]}}})", true, false},
      {"covers that are not items",
       R"({"coversShoes": {"R": {"1": "long"}}, "burstPlaces": {"R": {"1": [[1, 2, 3]]}}})", false, true},
      {"no entry for the record", R"({"coversShoes": {}, "burstPlaces": {"R": {}}})", false, true},
      {"not JSON", R"({"coversShoes": )", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FigureLayout l = read_figure_layout(c.text, "R", 12);
    EXPECT_EQ(l.covers_error.empty(), c.covers);
    EXPECT_EQ(l.places_error.empty(), c.places);
    // Covers that failed leave an empty map, never a half-read one.
    EXPECT_EQ(l.covers_shoes.empty(), !c.covers);
    if (c.covers) {
      EXPECT_EQ(l.covers_shoes.at(1), (std::vector<int>{0, 2}));
    }
    // A part can read well and still hold nothing: "burstPlaces": {"R": {}} gives no error and no
    // places, so there is no entry 1 to look at.
    if (c.places && !l.burst_places.empty()) {
      EXPECT_EQ(l.burst_places.at(1).size(), 1u);
    }
  }
}
