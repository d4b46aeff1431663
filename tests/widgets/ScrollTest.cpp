// The vertical scroll view and the horizontal pager, driven by pointer drags.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "platform/Button.h"
#include "platform/headless/Headless.h"
#include "platform/Layout.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"

namespace widgets_test {
namespace {

// ---------------------------------------------------------------- scroll view

class ScrollViewTest : public WidgetScene {
 protected:
  ScrollView* view = nullptr;
  // 30 items, 100 apart, fill the 3000 units of content. With a viewport of 600 the list can
  // scroll 3000 - 600 = 2400, the bottom position used throughout these tests.
  void make(ScrollView::Movement movement = ScrollView::Movement::Elastic) {
    build([&](Object& c) {
      view = &ScrollView::create(c, "List", {400, 600}, {400, 3000});
      view->movement = movement;
      for (int i = 0; i < 30; ++i) {
        Object& item = box(*view->content, "Item" + std::to_string(i), {0, -50.f - 100.f * i}, {380, 90});
        // Anchored to the top centre, so the offsets count down from the content's top edge: item
        // 1 is centred 150 below it.
        item.rect().anchor_min = item.rect().anchor_max = {0.5f, 1};
      }
    });
  }
  // 0 at the top of the list, growing as the list moves up and later items come into view.
  float y() const { return view->content_position().y; }
  // A quick upward flick from the middle of the list.
  void fling(float distance) { drag({0, -200}, {0, -200 + distance}, 4); }
};

TEST_F(ScrollViewTest, AFlingKeepsGoingUntilToldToStop) {
  make();
  fling(300);
  const float released = y();
  // A little under the 300 of the drag, so the check does not depend on the exact distance.
  EXPECT_GT(released, 250);
  step(3);
  const float coasting = y();
  EXPECT_GT(coasting, released) << "no inertia after the release";

  view->stop_movement();
  const float stopped = y();
  // Any speed left after the stop would move the list during these frames.
  step(30);
  EXPECT_FLOAT_EQ(y(), stopped);
  EXPECT_EQ(view->velocity().y, 0);
}

TEST_F(ScrollViewTest, InertiaSlowsDownAndEnds) {
  make();
  fling(300);
  step(2);
  const float early = view->velocity().y;
  step(30);
  const float later = view->velocity().y;
  EXPECT_GT(early, 0);
  EXPECT_LT(later, early);
  // Long enough for the speed to reach exactly 0, not just a small remainder.
  step(600);
  EXPECT_EQ(view->velocity().y, 0);
  EXPECT_LE(y(), 2400.f + 0.01f);  // never past the bottom end once settled
}

TEST_F(ScrollViewTest, PastTheEndsTheListComesBackOrStops) {
  struct Case {
    const char* name;
    ScrollView::Movement movement;
    bool from_bottom;
    float pull;  // upward drag; negative pulls the list down
    float settled;
  };
  const Case cases[] = {
      {"elastic top", ScrollView::Movement::Elastic, false, -300, 0},
      {"elastic bottom", ScrollView::Movement::Elastic, true, 300, 2400},
      {"clamped top", ScrollView::Movement::Clamped, false, -300, 0},
      {"clamped bottom", ScrollView::Movement::Clamped, true, 300, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(c.movement);
    // Normalised position 0 is the bottom, so the upward pull starts with no content left to show.
    if (c.from_bottom) view->set_vertical_normalized_position(0);
    press({0, 0});
    for (int i = 1; i <= 10; ++i) move({0, c.pull * i / 10.f});
    // Checked while the pointer is still down; after the release both kinds of list rest at the
    // end.
    if (c.movement == ScrollView::Movement::Elastic) {
      EXPECT_NE(y(), c.settled) << "an elastic list shows that it was pulled";
      EXPECT_LT(std::abs(y() - c.settled), 300) << "but less than the pull";
    } else {
      EXPECT_FLOAT_EQ(y(), c.settled);
    }
    release();
    // Time for the elastic list to spring back.
    step(120);
    EXPECT_NEAR(y(), c.settled, 0.5f);
  }
}

TEST_F(ScrollViewTest, NormalisedPositionRunsFromTopToBottom) {
  make();
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 1);
  view->set_vertical_normalized_position(0);
  EXPECT_FLOAT_EQ(y(), 2400);
  view->set_vertical_normalized_position(0.5f);
  // Position 1 is the top, so 0.5 gives (1 - 0.5) * 2400 = 1200.
  EXPECT_FLOAT_EQ(y(), 1200);
  EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.5f);
}

TEST_F(ScrollViewTest, AButtonInTheListClicksWhenTappedButNotWhenTheListIsDragged) {
  make();
  int clicks = 0;
  Object& item = *view->content->find_child("Item1");
  item.add<Button>().add_listener([&] { ++clicks; });
  tap(item);
  EXPECT_EQ(clicks, 1);
  const Vec2 p = point_of(item);
  // The item travels with the pointer, so press and release can both be on the button. The click
  // count must stay at 1 all the same.
  drag(p, p + Vec2{0, 150}, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(y(), 100);
}

// ---------------------------------------------------------------- pager

class PagerTest : public WidgetScene {
 protected:
  ScrollSnap* pager = nullptr;
  Button* next = nullptr;
  Button* previous = nullptr;
  std::vector<std::string> sounds;
  // The small pages start under a separate holder; add_page hands them to the pager, which places
  // them 600 apart, its own width.
  void make(int pages) {
    build([&](Object& c) {
      ScrollView& view = ScrollView::create(c, "Album", {600, 800}, {600, 800}, false);
      pager = &view.object().add<ScrollSnap>();
      Object& holder = c.add_child("NewPages");
      for (int i = 0; i < pages; ++i) pager->add_page(box(holder, "Page" + std::to_string(i), {0, 0}, {10, 10}));
      next = &box(c, "Next", {300, -500}, {100, 100}).add<Button>();
      previous = &box(c, "Previous", {-300, -500}, {100, 100}).add<Button>();
      pager->set_buttons(next, previous);
      pager->add_next_action([this] { sounds.push_back("slide next"); });
      pager->add_previous_action([this] { sounds.push_back("slide previous"); });
    });
  }
  // 0 at the first page and 600 less for each further page, so page 2 is at -1200.
  float x() const { return pager->scroll()->content_position().x; }
  std::string shown() const { return pager->page(pager->current_page())->name(); }
  // Frames enough for a slide to finish; positions are compared after this.
  void settle() { step(90); }
};

TEST_F(PagerTest, RemovingAPageKeepsThePageInView) {
  struct Case {
    const char* name;
    int shown, removed;
    int current_after;
    const char* shown_after;
  };
  // Traced for the first case: without Page1 the order is Page0, Page2, Page3, Page4, so the shown
  // Page3 moves from index 3 to 2.
  const Case cases[] = {
      {"a page before the shown one", 3, 1, 2, "Page3"},
      {"the first page", 3, 0, 2, "Page3"},
      {"a page after the shown one", 1, 3, 1, "Page1"},
      {"the shown page: the next takes its place", 2, 2, 2, "Page3"},
      {"the shown last page: the one before", 4, 4, 3, "Page3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(5);
    pager->go_to_page(c.shown, false);
    Object* removed = pager->remove_page(c.removed);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->name(), "Page" + std::to_string(c.removed));
    // remove_page gives back an object that still exists, and the test destroys it after reading
    // its name.
    removed->destroy();
    settle();
    EXPECT_EQ(pager->page_count(), 4);
    EXPECT_EQ(pager->current_page(), c.current_after);
    EXPECT_EQ(shown(), c.shown_after);
    EXPECT_NEAR(x(), -600.f * c.current_after, 0.5f);
    // The pages sit side by side again.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(pager->page(i)->local_position().x, 600.f * i);
  }
  // The pager of the last case has pages 0 to 3, so index 7 is out of range and gives null.
  EXPECT_EQ(pager->remove_page(7), nullptr);
}

TEST_F(PagerTest, ADragSnapsToTheNearestPage) {
  struct Case {
    const char* name;
    float distance;  // leftward drag, in pages
    int steps;
    int page;
  };
  // Speed counts as well as distance: 0.3 of a page in 30 moves is 6 units a move and springs
  // back, while the shorter 0.25 in 3 moves is 50 units a move and turns the page.
  const Case cases[] = {
      {"a slow short pull springs back", 0.3f, 30, 1},
      {"a slow pull past half turns the page", 0.6f, 30, 2},
      {"a quick short swipe turns the page", 0.25f, 3, 2},
      {"a slow pull back goes to the page before", -0.7f, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(4);
    // Starting at page 1 leaves a page on either side to turn to.
    pager->go_to_page(1, false);
    // The backward pull ends at x = 100 + 420 = 520, outside the pager's edge at 300, and still
    // counts as its drag.
    drag({100, 0}, {100 - 600 * c.distance, 0}, c.steps);
    settle();
    EXPECT_EQ(pager->current_page(), c.page);
    EXPECT_NEAR(x(), -600.f * c.page, 0.5f);
  }
}

TEST_F(PagerTest, NextAndPreviousButtonsTurnPagesRunTheirActionsAndStopAtTheEnds) {
  make(3);
  EXPECT_FALSE(previous->interactable());
  EXPECT_TRUE(next->interactable());
  tap(next->object());
  // Tapped without waiting for the first slide to finish; both taps must count, giving page 2.
  tap(next->object());
  settle();
  EXPECT_EQ(pager->current_page(), 2);
  EXPECT_NEAR(x(), -1200, 0.5f);
  EXPECT_FALSE(next->interactable());
  tap(next->object());  // disabled at the last page
  tap(previous->object());
  settle();
  EXPECT_EQ(pager->current_page(), 1);
  // Four taps but three entries: the tap on the disabled button runs no action.
  EXPECT_EQ(sounds, (std::vector<std::string>{"slide next", "slide next", "slide previous"}));
}

TEST_F(PagerTest, AWheelNotchTurnsAPageAsTheButtonsDoAndNothingPastTheEnds) {
  make(3);
  // pointer_scroll takes screen points, so the canvas point is converted first.
  const Vec2 over = to_screen({0, 0});
  struct Turn {
    Vec2 notches;
    int page;
  };
  // Towards the player (or to the right) is the next page; the last and first pages stop it.
  for (const Turn t : {Turn{{0, -1}, 1}, Turn{{0, -3}, 2}, Turn{{0, -1}, 2}, Turn{{-1, 0}, 1}, Turn{{0, 2}, 0},
                       Turn{{0, 1}, 0}, Turn{{1, 0}, 1}}) {
    engine().pointer_scroll(over, t.notches);
    settle();
    EXPECT_EQ(pager->current_page(), t.page) << t.notches.x << "," << t.notches.y;
    EXPECT_NEAR(x(), -600.f * t.page, 0.5f);
  }
  // Seven turns but five entries: the two made at an end run no action, and the turn of three
  // notches from page 1 runs it once.
  EXPECT_EQ(sounds,
            (std::vector<std::string>{"slide next", "slide next", "slide previous", "slide previous", "slide next"}));
  // The pager is 800 high and ends at y = 400, so 500 is above it.
  engine().pointer_scroll(to_screen({0, 500}), {0, -1});  // off the pager
  settle();
  EXPECT_EQ(pager->current_page(), 1);
}

TEST_F(ScrollViewTest, TheWheelMovesTheListAStepANotchWithinItsEnds) {
  make();
  const Vec2 over = to_screen({0, -100});
  engine().pointer_scroll(over, {0, -2});  // towards the player: further down the list
  step();
  // Reads the step from the view, so the test holds for whatever step is set.
  EXPECT_FLOAT_EQ(y(), 2 * view->wheel_step);
  engine().pointer_scroll(over, {0, 1});
  step();
  EXPECT_FLOAT_EQ(y(), view->wheel_step);
  engine().pointer_scroll(over, {0, 5});  // past the top: stops there, no spring
  step();
  EXPECT_FLOAT_EQ(y(), 0);
  engine().pointer_scroll(over, {0, -100});
  step(30);
  EXPECT_FLOAT_EQ(y(), 2400) << "the list's bottom at the viewport's";
  // The list is 400 wide and ends at x = 200.
  engine().pointer_scroll(to_screen({300, -100}), {0, 3});  // beside the list
  step();
  EXPECT_FLOAT_EQ(y(), 2400);
}

TEST_F(WidgetScene, ARowThatFitsNoLongerShrinksToItsParentsWidthLessItsMargins) {
  Object* row = nullptr;
  Object* holder = nullptr;
  build([&](Object& c) {
    holder = &c.add_child("Holder");
    holder->rect().size_delta = {720, 200};
    row = &box(*holder, "Row", {0, 0}, {520, 100});
    row->add<FitWidth>().margin = 100;
  });
  struct Case {
    float parent_width, scale;
  };
  // The margin counts on both sides: 720 - 200 = 520 just fits, and 460 - 200 = 260 is half of
  // 520. At 1000 there is room to spare, but the row does not grow.
  for (const Case c : {Case{720, 1}, Case{1000, 1}, Case{460, 0.5f}}) {
    holder->rect().size_delta.x = c.parent_width;
    step();
    EXPECT_FLOAT_EQ(row->local_scale().x, c.scale) << c.parent_width;
    EXPECT_FLOAT_EQ(row->local_scale().y, c.scale) << c.parent_width;
  }
}

}  // namespace
}  // namespace widgets_test

namespace widgets_test {
namespace {

TEST_F(ScrollViewTest, ItemsOutsideTheViewportAreCutAndCatchNoClicks) {
  make();
  int clicks = 0;
  // Item 7 starts below the 600-pixel viewport, right over the canvas below the list.
  Object& hidden = *view->content->find_child("Item7");
  hidden.add<Button>().add_listener([&] { ++clicks; });
  // Item 7 is centred 750 below the list's top at y = 300, so the tap is at y = -450, under the
  // list's lower edge at -300.
  tap(hidden);
  EXPECT_EQ(clicks, 0);

  view->set_content_position({0, 50, 0});
  DrawList list;
  engine().build_draw_list(list);
  // The viewport spans screen rows 340 to 940 (top-left origin); nothing of the list shows
  // outside it.
  const auto within = [](float a, float b) { return a >= 340 - 0.01f && b <= 940 + 0.01f; };
  for (const DrawItem& item : list.items) {
    // Corners 0 and 3 are the ends of one vertical side; min and max make the check independent of
    // which is higher.
    const float y0 = std::min(item.v[0].y, item.v[3].y), y1 = std::max(item.v[0].y, item.v[3].y);
    EXPECT_TRUE(within(y0, y1) || (item.clipped && within(item.clip.y, item.clip.y + item.clip.h)));
  }
  // Item 6 now straddles the lower edge: it is kept whole, limited to the viewport, not dropped.
  const bool cut = std::any_of(list.items.begin(), list.items.end(), [](const DrawItem& i) {
    // Moved up by 50, item 6 runs from 555 to 645 below the list's top, so from row 895 to row
    // 985. The clip has to end at row 940 between them.
    return i.clipped && std::fabs(i.clip.y + i.clip.h - 940) < 0.01f && i.v[0].y > 940 && i.v[3].y < 940 &&
           i.v[3].y > 840;
  });
  EXPECT_TRUE(cut);
  // On screen (row 0 at the bottom): the item shows just inside the edge, nothing just outside.
  std::string error;
  const auto frame = Headless(engine()).read_frame(&error);
  ASSERT_NE(frame, nullptr) << error;
  const Color32 item_color{204, 128, 179, 255};
  // Rows in the frame count from the bottom, so 1279 minus the row turns it round: 938 is two rows
  // inside the edge and 941 just past it.
  EXPECT_EQ(frame->pixel(360, 1279 - 938), item_color);
  EXPECT_NE(frame->pixel(360, 1279 - 941), item_color);

  // Scrolls down by (1 - 0.9) * 2400 = 240, which brings item 7 from 750 to 510 below the top,
  // inside the 600 of the viewport.
  view->set_vertical_normalized_position(0.9f);
  step();
  tap(hidden);
  EXPECT_EQ(clicks, 1) << "scrolled into view it is a button again";
}

}  // namespace
}  // namespace widgets_test

namespace widgets_test {
namespace {

TEST_F(WidgetScene, APagerStretchedOverTheCanvasLaysItsPagesOutOnceTheCanvasHasItsSize) {
  ScrollSnap* pager = nullptr;
  build([&](Object& c) {
    // The size is zero here and comes from the anchors set next, so the pages are added before the
    // pager has its final width.
    ScrollView& view = ScrollView::create(c, "Album", {0, 0}, {0, 0}, false);
    view.object().rect().anchor_min = {0, 0};
    view.object().rect().anchor_max = {1, 1};
    pager = &view.object().add<ScrollSnap>();
    for (int i = 0; i < 3; ++i) pager->add_page(box(c, "Page" + std::to_string(i), {0, 0}, {10, 10}));
  });
  // The frame after which the pages must have been laid out with the canvas width of 720.
  step();
  EXPECT_FLOAT_EQ(pager->page(1)->local_position().x, 720);
  EXPECT_FLOAT_EQ(pager->page(2)->rect_size().x, 720);
  pager->next_page();
  step(90);
  // One page further is one canvas width to the left.
  EXPECT_NEAR(pager->scroll()->content_position().x, -720, 0.5f);
}

}  // namespace
}  // namespace widgets_test
