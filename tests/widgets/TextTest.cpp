// Text through the font rasterizer: layout, missing fonts, and links in text.
#include <algorithm>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "platform/Label.h"
#include "platform/LinkText.h"
#include "platform/Log.h"
#include "platform/headless/Headless.h"

namespace widgets_test {
namespace {

// GTEST_SKIP returns from the function it stands in, so this has to be used directly in a test
// body, ahead of any code that needs glyphs; inside a helper it would leave only the helper.
#define NEED_FONT() \
  if (!font_available()) GTEST_SKIP() << "no font file of the Debian font packages is installed"

TEST(TextRasterizer, AMissingFontIsAWarningAndLabelsDrawNothing) {
  Log log;
  log.set_echo(false);
  // The explicit list holds nothing but a path that does not exist, so the outcome does not depend
  // on the fonts installed and the test needs no NEED_FONT.
  auto none = create_sdl_text_rasterizer(log, {{"/nonexistent/Missing.ttf", ""}});
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(log.contains("No font"));
}

class LabelTest : public WidgetScene {};

TEST_F(LabelTest, WithoutARasterizerALabelDrawsNothingAndNothingBreaks) {
  // build() is called without its second argument, so the engine gets no rasterizer. The label has
  // both text and a sized rectangle, which leaves the missing rasterizer as the reason for an
  // empty draw list.
  build([](Object& c) {
    Object& o = c.add_child("Title");
    o.rect().size_delta = {400, 80};
    o.add<Label>().text = "Hello";
  });
  DrawList list;
  engine().build_draw_list(list);
  EXPECT_TRUE(list.items.empty());
}

TEST(TextRasterizer, LinesBreakToTheWidthAndWordsKeepTheirOrder) {
  NEED_FONT();
  Log log;
  log.set_echo(false);
  auto text = create_sdl_text_rasterizer(log);
  ASSERT_NE(text, nullptr);
  const std::string s = "Dress the bride, paint her nails and design a ring for the big day";
  // A width of 0 means no wrapping, so the whole sentence must stay on one line; the second call
  // limits the same text to 260 pixels.
  const TextLayout one = text->layout(s, 30, false, 0, TextAlign::Left);
  const TextLayout wrapped = text->layout(s, 30, false, 260, TextAlign::Left);
  ASSERT_TRUE(one.picture && wrapped.picture);
  EXPECT_EQ(one.line_count, 1);
  EXPECT_GT(wrapped.line_count, 2);
  EXPECT_LE(wrapped.picture->width(), 260);
  EXPECT_EQ(wrapped.picture->height(), wrapped.line_height * wrapped.line_count);
  // One entry per word between spaces, so a word lost or cut in two at a line break would change
  // the 14.
  ASSERT_EQ(wrapped.words.size(), 14u);
  for (size_t i = 1; i < wrapped.words.size(); ++i) {
    const TextWord& a = wrapped.words[i - 1];
    const TextWord& b = wrapped.words[i];
    // Strictly less, because at least the space lies between two neighbouring words.
    EXPECT_LT(a.end, b.begin);
    // Neighbours on a line may touch but not overlap, and a break moves on by exactly one line, so
    // no line is left without a word.
    if (a.line == b.line)
      EXPECT_LE(a.box.x + a.box.w, b.box.x);
    else
      EXPECT_EQ(b.line, a.line + 1);
    EXPECT_LE(b.box.x + b.box.w, wrapped.picture->width());
  }
  // Later lines are lower in the picture (row 0 at the bottom).
  EXPECT_GT(wrapped.words.front().box.y, wrapped.words.back().box.y);
  // Some ink was drawn.
  const Texture& p = *wrapped.picture;
  const bool ink = std::any_of(p.data(), p.data() + p.width() * p.height(), [](Color32 c) { return c.a > 128; });
  EXPECT_TRUE(ink);
  // A word longer than the line breaks between letters instead of overflowing.
  const TextLayout long_word = text->layout("Supercalifragilistic", 30, false, 80, TextAlign::Left);
  EXPECT_GT(long_word.line_count, 1);
  EXPECT_LE(long_word.picture->width(), 80);
  // Letters the game font lacks come from a font that has them.
  const TextLayout greek = text->layout("Ωμέγα", 30, false, 0, TextAlign::Left);
  ASSERT_TRUE(greek.picture);
}

TEST_F(LabelTest, ALabelDrawsUprightWhereItsRectangleIs) {
  NEED_FONT();
  build(
      [](Object& c) {
        Object& o = c.add_child("Title");
        o.rect().size_delta = {300, 300};
        // Positions count from the canvas centre, which is pixel (360, 640). The box centre lands
        // at 360 - 150 = 210 and 640 + 200 = 840, and half of 300 on each side gives the bounds
        // checked below.
        o.set_local_position({-150, 200, 0});
        auto& l = o.add<Label>();
        l.text = "T";
        l.font_size = 240;
        l.bold = true;
      },
      true);
  DrawList list;
  engine().build_draw_list(list);
  ASSERT_FALSE(list.items.empty());
  std::string error;
  const auto frame = Headless(engine()).read_frame(&error);
  ASSERT_NE(frame, nullptr) << error;
  // Ink rows and columns (the camera clears to black; text is white). Row 0 is the bottom.
  int top = -1, bottom = -1, left = 720, right = -1;
  auto ink = [&](int x, int y) { return frame->pixel(x, y).r > 128; };
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x)
      if (ink(x, y)) {
        // Rows are visited from the bottom up, so the first one with ink fixes the bottom while
        // the top is overwritten until the last.
        if (bottom < 0) bottom = y;
        top = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
  // Still -1 if no pixel had ink; stopping here keeps the width checks from using rows and columns
  // that were never found.
  ASSERT_GE(top, 0) << "nothing was drawn";
  // Inside the label's rectangle: x 60..360 of the screen, rows 690..990 from the bottom.
  EXPECT_GE(left, 60);
  EXPECT_LE(right, 360);
  EXPECT_GE(bottom, 690);
  EXPECT_LE(top, 990);
  // A T is wide at its top and narrow at its foot: the picture is not upside down.
  auto width_at = [&](int y) {
    int n = 0;
    for (int x = left; x <= right; ++x) n += ink(x, y);
    return n;
  };
  // Three rows in from each end, so that a faint edge row does not decide the result. Upside down,
  // the crossbar would be at the bottom and the comparison would fail.
  EXPECT_GT(width_at(top - 3), 2 * width_at(bottom + 3));
}

TEST(LinkMarkup, ParsesLinksOutOfTheText) {
  struct Case {
    const char* marked;
    const char* plain;
    std::vector<std::pair<std::string, std::string>> links;  // id, shown words
  };
  // An id may stand in double quotes, single quotes or none. A link that is never closed runs to
  // the end of the text, while other tags and an unfinished link tag stay in the text as written.
  const Case cases[] = {
      {"no links here", "no links here", {}},
      {"Read <link=\"https://a.example/p\">our policy</link>.",
       "Read our policy.",
       {{"https://a.example/p", "our policy"}}},
      {"<link='x'>one</link> and <link=y>two</link>", "one and two", {{"x", "one"}, {"y", "two"}}},
      {"open <link=\"z\">to the end", "open to the end", {{"z", "to the end"}}},
      {"a < b and <b>bold</b>", "a < b and <b>bold</b>", {}},
      {"broken <link=\"q", "broken <link=\"q", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    std::string plain;
    std::vector<LinkText::Link> links;
    LinkText::parse(c.marked, plain, links);
    EXPECT_EQ(plain, c.plain);
    // Must stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(links.size(), c.links.size());
    for (size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(links[i].id, c.links[i].first);
      // Offsets count in the plain text, not the marked one: "our policy" in "Read our policy." is
      // 5 to 15.
      EXPECT_EQ(plain.substr(links[i].begin, links[i].end - links[i].begin), c.links[i].second);
    }
  }
}

class LinkTextTest : public WidgetScene {
 protected:
  // Owned by the object under the canvas; null until make() has run.
  LinkText* link = nullptr;
  std::vector<std::string> opened;
  TextLayout layout;  // the same text laid out by the same rasterizer: where the words are

  // Call this before word_point(), which reads both the widget and the layout set here.
  void make(const std::string& marked, float width) {
    build(
        [&](Object& c) {
          Object& o = c.add_child("PrivacyPolicyText");
          o.rect().size_delta = {width, 300};
          link = &o.add<LinkText>();
          link->text = marked;
          link->font_size = 32;
          link->align = Label::Align::Left;
          link->color = {0.2f, 0.2f, 0.2f, 1};
          link->on_link = [this](const std::string& id) { opened.push_back(id); };
        },
        true);
    ASSERT_NE(text_, nullptr);
    // Size, weight, width and alignment must match the widget's, or the word boxes would not lie
    // where the widget draws them.
    layout = text_->layout(link->plain_text(), 32, false, static_cast<int>(width), TextAlign::Left);
  }
  // The canvas point in the middle of the word starting at `word` in the shown text.
  Vec2 word_point(const std::string& word) {
    // Finds the first occurrence in the shown text, so a word that also appears in a link's id is
    // not confused with it. The match must be the start of a laid-out word.
    const size_t at = link->plain_text().find(word);
    for (const TextWord& w : layout.words)
      if (w.begin == at) {
        const Rect r = link->object().local_rect();
        // With r.y = -150, r.h = 300 and a picture 40 high, top is 20 and the picture spans -20 to
        // 20. Word boxes are measured up from its lower edge.
        const float top = r.y + (r.h + layout.picture->height()) / 2;  // the picture is centred vertically
        const float y = top - layout.picture->height() + w.box.y + w.box.h / 2;
        return point_of(link->object(), {r.x + w.box.x + w.box.w / 2, y});
      }
    // Marks the test as failed but lets it go on, with the canvas centre as the point.
    ADD_FAILURE() << "no word " << word;
    return {};
  }
};

TEST_F(LinkTextTest, AClickOnALinkYieldsItsIdentifierAndBesideItNothing) {
  NEED_FONT();
  make("Please read our <link=\"https://example.org/privacy\">privacy policy</link> before playing.", 600);
  tap(word_point("privacy"));
  tap(word_point("policy"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/privacy"}));
  opened.clear();
  tap(word_point("read"));
  tap(word_point("before"));
  tap(word_point("privacy") + Vec2{0, 120});  // above the text, in the label's rectangle
  EXPECT_TRUE(opened.empty());
}

TEST_F(LinkTextTest, ALinkBrokenOverTwoLinesCountsOnBoth) {
  NEED_FONT();
  make("Tap <link=\"store\">here to rate the game</link> or <link=\"more\">see more</link>", 260);
  ASSERT_GT(layout.line_count, 1);
  // Offsets in the shown text, here 4 and 21, which are compared with where each laid-out word
  // begins.
  const size_t here = link->plain_text().find("here"), game = link->plain_text().find("game");
  int here_line = -1, game_line = -1;
  for (const TextWord& w : layout.words) {
    if (w.begin == here) here_line = w.line;
    if (w.begin == game) game_line = w.line;
  }
  // If both words shared a line, the taps below would say nothing about a broken link. It also
  // stops when neither word was found, as both would still be -1.
  ASSERT_NE(here_line, game_line) << "the test text should break inside the first link";
  tap(word_point("here"));
  tap(word_point("game"));
  tap(word_point("see"));
  // Outside both links, so four taps yield three ids.
  tap(word_point("Tap"));
  EXPECT_EQ(opened, (std::vector<std::string>{"store", "store", "more"}));
}

TEST_F(LinkTextTest, LinksDrawInTheirOwnColour) {
  NEED_FONT();
  make("Read the <link=\"p\">policy</link>", 600);
  // Changed after the first frame and with no further step, so the draw list has to pick up the
  // colour current when it is built.
  link->link_color = {0.9f, 0.1f, 0.5f, 1};
  DrawList list;
  engine().build_draw_list(list);
  const auto has = [&](Color c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.2 becomes 51. Alpha is fixed at 255
    // because both colours are opaque.
    const Color32 want{static_cast<std::uint8_t>(c.r * 255 + 0.5f), static_cast<std::uint8_t>(c.g * 255 + 0.5f),
                       static_cast<std::uint8_t>(c.b * 255 + 0.5f), 255};
    return std::any_of(list.items.begin(), list.items.end(), [&](const DrawItem& i) { return i.color == want; });
  };
  EXPECT_TRUE(has(link->link_color));
  EXPECT_TRUE(has(link->color));
}

}  // namespace
}  // namespace widgets_test
