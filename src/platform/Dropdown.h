#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Selectable.h"
#include "platform/WidgetSupport.h"

namespace eng {

class Graphic;
class Label;
class Object;

// A drop-down list of text options with the chosen index as its value. Option 0 is often a
// placeholder ("Day"): it is an option like the others, shown while the value is 0. A click
// opens the list over the scene (scrolling when it is long); choosing an option or clicking
// beside the list closes it. Listeners hear each change of the value.
class Dropdown : public Selectable {
 public:
  Label* caption = nullptr;           // shows the chosen option
  Graphic* target_graphic = nullptr;  // tinted when not interactable
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.75f};
  // The opened list's look.
  float item_height = 64;
  int visible_items = 6;
  int font_size = 34;
  Color list_color{1, 1, 1, 1};
  Color item_color{0.97f, 0.93f, 0.96f, 1};
  Color chosen_color{0.96f, 0.72f, 0.82f, 1};
  Color text_color{0.25f, 0.15f, 0.25f, 1};

  const std::vector<std::string>& options() const { return options_; }
  int option_count() const { return static_cast<int>(options_.size()); }
  void set_options(std::vector<std::string> options);
  void add_options(const std::vector<std::string>& options);
  void add_option(std::string option);
  // Removes one option; the value stays unless it pointed past the end (then the last).
  void remove_option(int index);
  void clear_options();

  int value() const { return value_; }
  void set_value(int v);  // clamped to the options; listeners hear a change
  void set_value_without_notify(int v);
  const std::string& shown_text() const;
  int add_listener(std::function<void(int)> fn) { return listeners_.add(std::move(fn)); }  // a token
  void remove_listener(int token) { listeners_.remove(token); }
  void remove_all_listeners() { listeners_.clear(); }

  bool is_open() const { return list_ != nullptr; }
  void show();
  void hide();
  Object* list() const { return list_; }  // the open list ("Dropdown List"), null when closed

  // Builds a plain drop-down under `parent` with a caption label.
  static Dropdown& create(Object& parent, std::string name, Vec2 size);

  void set_interactable(bool on) override;
  void created() override;
  void enabled_changed(bool on) override;
  void destroyed() override;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override;
  const char* type_name() const override { return "Dropdown"; }

 private:
  friend class DropdownCloser;
  void apply(int v, bool notify);
  void refresh();
  std::vector<std::string> options_;
  int value_ = 0;
  Object* list_ = nullptr;
  Listeners<int> listeners_;
  Tint tint_;
};

}  // namespace eng
