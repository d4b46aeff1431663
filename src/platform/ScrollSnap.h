#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WidgetSupport.h"

namespace eng {

class Button;
class Object;
class ScrollView;

// A horizontal pager over the scroll view on the same object: the pages are the children of
// its content, one viewport wide each, side by side. After a drag it slides to the nearest
// page (a quick swipe turns one page); next/previous go one page on and run the actions
// handed in (a page-turn sound). Its next and previous buttons are disabled at the ends. A
// notch of the mouse wheel over it turns a page as the buttons do (towards the player, or to
// the right, is the next page).
class ScrollSnap : public Component {
 public:
  float snap_speed = 12;    // the slide closes this share of the distance per second
  float swipe_speed = 600;  // pixels per second that count as a swipe
  bool fit_pages = true;    // pages get the viewport's size

  ScrollView* scroll() const;
  Object* content() const;
  int page_count() const;
  Object* page(int index) const;
  // The page shown, or the one being slid to.
  int current_page() const;

  // The page moves under the content, at the end.
  void add_page(Object& page);
  // Takes page `index` out of the pager (its object is left under the pager's own object,
  // inactive, for the caller to destroy or reuse); the page shown stays in view. Null when
  // there is no such page.
  Object* remove_page(int index);
  void go_to_page(int index, bool slide = true);
  void next_page();
  void previous_page();

  // The buttons that turn the pages; their clicks also run the actions below.
  void set_buttons(Button* next, Button* previous);
  Button* next_button() const { return next_; }
  Button* previous_button() const { return previous_; }
  int add_next_action(std::function<void()> fn) { return next_actions_.add(std::move(fn)); }
  int add_previous_action(std::function<void()> fn) { return previous_actions_.add(std::move(fn)); }
  void remove_next_action(int token) { next_actions_.remove(token); }
  void remove_previous_action(int token) { previous_actions_.remove(token); }
  // Heard when the current page changes.
  int add_page_listener(std::function<void(int)> fn) { return page_changed_.add(std::move(fn)); }

  void layout();

  void created() override;
  void destroyed() override;
  void every_frame() override;
  const char* type_name() const override { return "ScrollSnap"; }

 private:
  float page_width() const;
  float position_of(int index) const;
  int nearest_page() const;
  void snap_after_drag();
  void wheel(Vec2 notches);
  void refresh_buttons();
  void set_current(int index);
  void bind();
  std::vector<Object*> pages() const;

  int current_ = 0;
  Vec2 laid_size_;  // the viewport size the pages were laid out for
  bool sliding_ = false;
  float drag_start_x_ = 0;
  int drag_start_page_ = 0;
  bool was_dragging_ = false;
  int drag_token_ = 0;
  ScrollView* bound_ = nullptr;
  Button* next_ = nullptr;
  Button* previous_ = nullptr;
  Listeners<> next_actions_, previous_actions_;
  Listeners<int> page_changed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
