/*
 * Writes floats and integers as text and reads them back through the helpers under test. The first
 * test does so under a global locale with a decimal comma and puts the locale back at its end. The
 * second checks which strings the parsers accept, then how lists are joined and split.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "core/TextNumbers.h"

using namespace game;

namespace {
// A language that writes "1,5": the save files must not follow it.
struct Comma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST(TextNumbers, FloatsAreWrittenShortAndReadBackWhateverTheLanguage) {
  // The locale takes ownership of the new Comma, so nothing deletes it here.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // if the machine has it
  struct Case {
    float value;
    const char* text;
  };
  for (const Case c :
       {Case{1, "1"}, Case{0.5f, "0.5"}, Case{-12.25f, "-12.25"}, Case{0, "0"}, Case{30, "30"}, Case{0.1f, "0.1"},
        Case{1234567, "1234567"}, Case{0.0001f, "0.0001"}, Case{0.00005f, "5E-05"}, Case{10000000, "1E+07"},
        Case{9999999, "9999999"}, Case{123456789.f, "1.234568E+08"}, Case{-0.0f, "0"}}) {
    EXPECT_EQ(format_float(c.value), c.text) << c.value;
    float back = -1;
    ASSERT_TRUE(parse_float(format_float(c.value), back)) << c.text;
    // The tolerance is relative because long values lose digits: 123456789.f is held as 123456792
    // and comes back as 123456800, 8 off where about 123 is allowed. For zero it is zero.
    EXPECT_NEAR(back, c.value, std::abs(c.value) * 1e-6f) << c.text;
  }
  std::locale::global(before);
  std::setlocale(LC_NUMERIC, "C");
}

TEST(TextNumbers, ReadingAcceptsWhatFloatsLookLikeAndRefusesTheRest) {
  float f = 0;
  for (const char* ok : {"1e-05", "1E+07", " 2.5", "+3", "-0.75", ".5"}) EXPECT_TRUE(parse_float(ok, f)) << ok;
  for (const char* bad : {"", "1,5", "abc", "1.5x", "nan", "inf", "1e99"}) EXPECT_FALSE(parse_float(bad, f)) << bad;
  std::int32_t i = 0;
  EXPECT_TRUE(parse_int("-1", i));
  EXPECT_EQ(i, -1);
  for (const char* bad : {"", "1.0", "99999999999", "--1", "1 2"}) EXPECT_FALSE(parse_int(bad, i)) << bad;
  EXPECT_EQ(join_ints({3, -1, 0, 12}), "3,-1,0,12");
  EXPECT_EQ(split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
}
