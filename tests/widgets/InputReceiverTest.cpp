// Switching the canvas's input receiver off holds every widget (a transition does it).
#include <functional>
#include <string>

#include "WidgetScene.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/LinkText.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace widgets_test {
namespace {

// Puts one of each widget on a single canvas and plays the same pointer gestures with the input
// receiver off and then on. make has to run first, as it fills the widget pointers that the other
// methods use. try_everything performs the gestures and state turns the results into one string,
// so a blocked run is proved by equal strings before and after. A second test switches the
// receiver off while a drag is under way and checks that the value and the list stay where they
// were.
class InputReceiverTest : public WidgetScene {
 protected:
  int clicks = 0;
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  Dropdown* dropdown = nullptr;
  ScrollView* list = nullptr;
  ScrollSnap* pager = nullptr;
  LinkText* link = nullptr;
  int links = 0;

  void make() {
    build(
        [&](Object& c) {
          box(c, "Play", {-200, 500}, {200, 100}).add<Button>().add_listener([this] { ++clicks; });
          toggle = &box(c, "Toggle", {200, 500}, {100, 100}).add<Toggle>();
          slider = &Slider::create(c, "Volume", {400, 40});
          slider->object().set_local_position({0, 380, 0});
          dropdown = &Dropdown::create(c, "Year", {300, 60});
          dropdown->object().set_local_position({0, 280, 0});
          dropdown->set_options({"Year", "2025", "2024"});
          list = &ScrollView::create(c, "List", {300, 300}, {300, 2000});
          list->object().set_local_position({-180, 0, 0});
          ScrollView& album = ScrollView::create(c, "Album", {300, 300}, {300, 300}, false);
          album.object().set_local_position({180, 0, 0});
          pager = &album.object().add<ScrollSnap>();
          // The pages' own size and place do not matter, because the pager lays them out.
          for (int i = 0; i < 3; ++i) pager->add_page(box(c, "Page" + std::to_string(i), {0, 0}, {10, 10}));
          Object& text = c.add_child("Link");
          text.rect().size_delta = {600, 100};
          text.set_local_position({0, -400, 0});
          link = &text.add<LinkText>();
          // The whole text is one link, so a tap in the middle needs no exact position of a word.
          link->text = "<link=\"x\">everything here is a link</link>";
          link->on_link = [this](const std::string&) { ++links; };
        },
        true);
  }

  // What the player tries, and a reading of every widget's state.
  void try_everything() {
    tap(Vec2{-200, 500});
    tap(toggle->object());
    // Ends at (150 + 200) / 400 = 0.875 of the length, which the test checks as more than 0.8.
    drag(point_of(slider->object(), {-200, 0}), point_of(slider->object(), {150, 0}), 10);
    drag(point_of(list->object()), point_of(list->object()) + Vec2{0, 120}, 6);
    // 250 of the 300-unit page width is well past half, so the pager goes on to page 1.
    drag(point_of(pager->object()), point_of(pager->object()) + Vec2{-250, 0}, 6);
    // Gives the pager time to finish its slide before the remaining taps and the reading.
    step(60);
    tap(point_of(link->object()));
    tap(dropdown->object());  // last: its open list covers the canvas
  }
  // std::to_string writes a bool as 0 or 1 and a float with six decimals, so movements smaller
  // than that do not show in the comparison.
  std::string state() const {
    return std::to_string(clicks) + " " + std::to_string(toggle->is_on()) + " " + std::to_string(slider->value()) +
           " " + std::to_string(dropdown->is_open()) + " " + std::to_string(list->content_position().y) + " " +
           std::to_string(pager->current_page()) + " " + std::to_string(links);
  }
};

TEST_F(InputReceiverTest, SwitchedOffItBlocksEveryWidgetAndSwitchedOnEveryOneWorks) {
  make();
  const std::string before = state();
  receiver().set_enabled(false);
  try_everything();
  EXPECT_EQ(state(), before);

  receiver().set_enabled(true);
  try_everything();
  // Exactly one click after two rounds: the tap made while the receiver was off is not delivered
  // later.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(toggle->is_on());
  EXPECT_GT(slider->value(), 0.8f);
  EXPECT_TRUE(dropdown->is_open());
  EXPECT_GT(list->content_position().y, 60);
  EXPECT_EQ(pager->current_page(), 1);
  // The link check depends on a font; the other widgets are checked without one too.
  if (font_available()) {
    EXPECT_EQ(links, 1);
  }
}

TEST_F(InputReceiverTest, SwitchedOffMidDragTheDragStops) {
  make();
  const Vec2 s0 = point_of(slider->object(), {-200, 0});
  press(s0);
  // Five moves of 20 make 100 of 400 units, a value of about 0.25.
  for (int i = 1; i <= 5; ++i) move(s0 + Vec2{20.f * i, 0});
  const float held = slider->value();
  EXPECT_GT(held, 0.2f);
  receiver().set_enabled(false);
  // Were the drag still followed, these moves would take the slider to 300 of 400 units, about
  // 0.75.
  for (int i = 6; i <= 15; ++i) move(s0 + Vec2{20.f * i, 0});
  release();
  EXPECT_FLOAT_EQ(slider->value(), held);

  receiver().set_enabled(true);
  const Vec2 l0 = point_of(list->object());
  press(l0);
  for (int i = 1; i <= 4; ++i) move(l0 + Vec2{0, 30.f * i});
  const float y = list->content_position().y;
  receiver().set_enabled(false);
  for (int i = 5; i <= 10; ++i) move(l0 + Vec2{0, 30.f * i});
  release();
  // Time for any leftover speed to show: a drag that was cut off must not coast on.
  step(60);
  EXPECT_FLOAT_EQ(list->content_position().y, y);
}

}  // namespace
}  // namespace widgets_test
