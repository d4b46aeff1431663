// Buttons, toggles, sliders and drop-down lists driven by pointer events.
#include <string>
#include <vector>

#include "WidgetScene.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"

namespace widgets_test {
namespace {

// ---------------------------------------------------------------- slider

class SliderTest : public WidgetScene {
 protected:
  Slider* slider = nullptr;
  // Values the listener was given, oldest first. make does not clear it, so a test that builds
  // more than once has to.
  std::vector<float> heard;
  // The start value goes in silently and before the listener is added, so heard begins with the
  // first change the test itself causes.
  void make(float lo, float hi, bool whole) {
    build([&](Object& c) {
      slider = &Slider::create(c, "Slider", {400, 40});
      slider->min_value = lo;
      slider->max_value = hi;
      slider->whole_numbers = whole;
      slider->set_value_without_notify(lo);
      slider->add_listener([this](float v) { heard.push_back(v); });
    });
  }
  // The canvas point at a share t of the slider's length.
  Vec2 at(float t) { return point_of(slider->object(), {-200 + 400 * t, 0}); }
};

struct SliderDrag {
  const char* name;
  float lo, hi;
  bool whole;
  // Shares outside 0 to 1 lie beyond the slider: 1.4 is x = -200 + 400 * 1.4 = 360, while the
  // right end is at 200.
  float from, to;  // shares of the slider's length
  float expected;
};

TEST_F(SliderTest, DragSetsTheValueUnderThePointerAndEachChangeIsHeardOnce) {
  const SliderDrag cases[] = {
      {"volume to three quarters", 0, 1, false, 0.0f, 0.75f, 0.75f},
      {"past the right end clamps", 0, 1, false, 0.5f, 1.4f, 1},
      {"past the left end clamps", 0, 1, false, 0.5f, -0.5f, 0},
      {"whole numbers step by one", 0, 10, true, 0.0f, 1.0f, 10},
      {"a range not starting at zero", 20, 40, false, 0.0f, 0.5f, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    make(c.lo, c.hi, c.whole);
    // In the whole-number case 10 units over 40 moves is 0.25 a move, so no whole value is jumped
    // over. The press at 0 is no change, which leaves the ten events 1 to 10.
    drag(at(c.from), at(c.to), 40);
    // The leeway is a hundredth of the range: 0.01 for 0 to 1, 0.2 for 20 to 40.
    EXPECT_NEAR(slider->value(), c.expected, (c.hi - c.lo) * 0.01f);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), slider->value());
    // Beyond an end several moves in a row clamp to the same value, which may be heard once only.
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << "a repeated value was heard";
    if (c.whole) {
      EXPECT_EQ(heard.size(), 10u) << "one event per whole step from 0 to 10";
    }
  }
}

TEST_F(SliderTest, SettingTheSameValueIsNoChange) {
  make(0, 1, false);
  // Five calls give two events: 0.5, then 1 from the clamped 2. The second 0.5 and the 1 after the
  // clamp change nothing, and the last call is silent by design.
  slider->set_value(0.5f);
  slider->set_value(0.5f);
  slider->set_value(2.0f);  // clamped to 1
  slider->set_value(1.0f);
  slider->set_value_without_notify(0.25f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The handle follows the value.
  EXPECT_FLOAT_EQ(slider->handle->rect().anchor_min.x, 0.25f);
}

TEST_F(SliderTest, AHeldPointerThatDoesNotMoveChangesNothing) {
  make(0, 1, false);
  press(at(0.3f));
  // Counted before the moves, so a failure shows whether the extra event came from the press or
  // from the moves. The press jumps from 0 to 0.3, which is the one change.
  const size_t after_press = heard.size();
  for (int i = 0; i < 5; ++i) move(at(0.3f));
  release();
  EXPECT_EQ(after_press, 1u);
  EXPECT_EQ(heard.size(), 1u);
}

// ---------------------------------------------------------------- toggles

class ToggleTest : public WidgetScene {
 protected:
  Toggle* a = nullptr;
  Toggle* b = nullptr;
  std::vector<std::string> heard;
  void make(bool grouped) {
    build([&](Object& c) {
      // With a null group the two toggles stay independent.
      ToggleGroup* group = grouped ? &c.add_child("Group").add<ToggleGroup>() : nullptr;
      auto make_one = [&](const char* name, Vec2 pos) {
        Object& o = box(c, name, pos, {120, 120});
        Object& mark = box(o, "Checkmark", {0, 0}, {60, 60});
        // The mark lies over the middle of the toggle, so it is taken out of pointer hits and the
        // toggle's own picture gets the tap.
        mark.get<Image>()->raycast_target = false;
        auto& t = o.add<Toggle>();
        t.checkmark = &mark;
        t.set_group(group);
        // The copied name points to a string literal, so the listener can still use it after
        // make_one has returned. One shared list shows the order of events across both toggles.
        t.add_listener([this, name](bool on) { heard.push_back(std::string(name) + (on ? " on" : " off")); });
        return &t;
      };
      a = make_one("EU", {-150, 0});
      b = make_one("NonEU", {150, 0});
    });
  }
};

TEST_F(ToggleTest, AGroupedPairActsAsRadioButtons) {
  make(true);
  tap(a->object());
  EXPECT_TRUE(a->is_on());
  EXPECT_FALSE(b->is_on());
  EXPECT_TRUE(a->checkmark->active_self());
  EXPECT_FALSE(b->checkmark->active_self());

  tap(b->object());
  EXPECT_FALSE(a->is_on());
  EXPECT_TRUE(b->is_on());
  EXPECT_FALSE(a->checkmark->active_self());

  // The one that is on stays on when clicked again.
  tap(b->object());
  EXPECT_TRUE(b->is_on());
  // Three taps, three events: the first gives one, the second two with the off before the on, and
  // the third none.
  EXPECT_EQ(heard, (std::vector<std::string>{"EU on", "EU off", "NonEU on"}));

  // Switched on from code, the other goes off too.
  a->set_is_on(true);
  EXPECT_FALSE(b->is_on());
}

TEST_F(ToggleTest, WithoutAGroupEachFlipsOnItsOwnAndNotInteractableIgnoresClicks) {
  make(false);
  tap(a->object());
  tap(b->object());
  EXPECT_TRUE(a->is_on());
  EXPECT_TRUE(b->is_on());
  tap(a->object());
  EXPECT_FALSE(a->is_on());
  // b is on at this point, so a click that got through would switch it off and add a fourth event.
  b->set_interactable(false);
  tap(b->object());
  EXPECT_TRUE(b->is_on());
  EXPECT_EQ(heard, (std::vector<std::string>{"EU on", "NonEU on", "EU off"}));
}

// ---------------------------------------------------------------- buttons

TEST_F(WidgetScene, ADisabledButtonIgnoresClicksAndLooksDisabled) {
  Button* button = nullptr;
  Image* picture = nullptr;
  build([&](Object& c) {
    Object& o = box(c, "Play", {0, 0}, {200, 100});
    picture = o.get<Image>();
    // Red and alpha start at 1, so a value below 1 further down shows that the picture was dimmed.
    picture->color = {1, 0.5f, 0.5f, 1};
    // A child picture without a handler of its own passes the press to the button.
    box(o, "Icon", {0, 0}, {50, 50});
    button = &o.add<Button>();
  });
  int clicks = 0;
  button->add_listener([&] { ++clicks; });

  button->set_interactable(false);
  // A copy, because enabling the button changes the picture's colour again.
  const Color dimmed = picture->color;
  tap(button->object());
  tap(*button->object().find_child("Icon"));
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(dimmed.a, 1.f);
  EXPECT_LT(dimmed.r, 1.f);

  button->set_interactable(true);
  // The exact first colour has to come back, so dimming must not lose it.
  EXPECT_EQ(picture->color, (Color{1, 0.5f, 0.5f, 1}));
  tap(*button->object().find_child("Icon"));
  EXPECT_EQ(clicks, 1);

  // A press that leaves the button before release is no click.
  press(point_of(button->object()));
  // The button reaches 50 units down from its centre, so this point is far outside it when the
  // pointer is released.
  move({0, -400});
  release();
  EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- drop-down

class DropdownTest : public WidgetScene {
 protected:
  Dropdown* days = nullptr;
  std::vector<int> heard;
  void make() {
    build([&](Object& c) {
      days = &Dropdown::create(c, "Day", {200, 60});
      days->object().set_local_position({0, 300, 0});
      days->add_listener([this](int v) { heard.push_back(v); });
    });
  }
  // Rebuilds the day list the way the age gate does when the month changes.
  void rebuild_days(int count) {
    // Back to the placeholder before anything is removed. Otherwise the removals would reach the
    // chosen last option and move the value down with it, for instance from 31 to 30.
    days->set_value(0);
    while (days->option_count() > 1) days->remove_option(days->option_count() - 1);
    // Numbering from 1 after the placeholder at index 0 makes an option's index equal to its day.
    std::vector<std::string> numbers;
    for (int d = 1; d <= count; ++d) numbers.push_back(std::to_string(d));
    days->add_options(numbers);
  }
};

TEST_F(DropdownTest, RebuildingKeepsThePlaceholderAndResetsTheValue) {
  make();
  // This becomes option 0, which the loop in rebuild_days leaves in place.
  days->set_options({"Day"});
  rebuild_days(31);
  ASSERT_EQ(days->option_count(), 32);
  days->set_value(31);
  EXPECT_EQ(days->caption->text, "31");

  rebuild_days(29);  // February of a leap year
  EXPECT_EQ(days->option_count(), 30);
  EXPECT_EQ(days->options().front(), "Day");
  EXPECT_EQ(days->options().back(), "29");
  EXPECT_EQ(days->value(), 0);
  EXPECT_EQ(days->caption->text, "Day");
  // The first rebuild is silent because the value was 0 already. The second is heard once, as 0;
  // removing and adding options is not heard.
  EXPECT_EQ(heard, (std::vector<int>{31, 0}));

  // Setting past the end clamps to the last option; removing the chosen last option too.
  days->set_value(99);
  // The placeholder and 29 days make 30 options, so the last index is 29.
  EXPECT_EQ(days->value(), 29);
  days->remove_option(29);
  // With option 29 gone the last index is 28, and value and caption both move to it.
  EXPECT_EQ(days->value(), 28);
  EXPECT_EQ(days->caption->text, "28");
}

TEST_F(DropdownTest, ChoosingFromTheOpenListSetsTheValueAndCloses) {
  make();
  days->set_options({"Day", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  tap(days->object());
  ASSERT_TRUE(days->is_open());
  // The number in an item's name is its option index, here also the day it shows.
  Object* item = days->list()->find_child("Panel/Viewport/Content/Item 3");
  ASSERT_NE(item, nullptr);
  tap(*item);
  EXPECT_FALSE(days->is_open());
  EXPECT_EQ(days->value(), 3);
  EXPECT_EQ(days->caption->text, "3");
  // is_open turns false with the tap itself; the list object is looked for after a further frame.
  step();
  EXPECT_EQ(engine().find("Dropdown List"), nullptr);

  // A click beside the open list closes it and changes nothing.
  tap(days->object());
  ASSERT_TRUE(days->is_open());
  // Far below and to the right of the drop-down, which is 200 wide and centred at x = 0.
  tap(Vec2{300, -600});
  EXPECT_FALSE(days->is_open());
  EXPECT_EQ(heard, (std::vector<int>{3}));
}

TEST_F(DropdownTest, ALongListScrollsInsteadOfChoosingWhenDragged) {
  make();
  std::vector<std::string> years{"Year"};
  // 2025 down to 1926: 100 years, and 101 options with the placeholder.
  for (int y = 2025; y > 1925; --y) years.push_back(std::to_string(y));
  days->set_options(years);
  tap(days->object());
  ASSERT_TRUE(days->is_open());
  Object* content = days->list()->find_child("Panel/Viewport/Content");
  Object* item = content->find_child("Item 2");
  const Vec2 from = point_of(*item);
  // The press lands on an item, and the list moves along with the pointer, so the release may be
  // over that same item. Being a drag is what keeps it from counting as a choice.
  drag(from, from + Vec2{0, 200}, 10);
  EXPECT_TRUE(days->is_open());
  EXPECT_EQ(days->value(), 0);
  // Half the pull is enough here; the test does not fix the exact distance.
  EXPECT_GT(content->local_position().y, 100);
}

}  // namespace
}  // namespace widgets_test
