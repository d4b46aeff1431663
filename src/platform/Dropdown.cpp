/*
 * Shows one chosen option in a caption and, on a click, builds a temporary list over the outermost
 * canvas. Changes of the value pass through a clamp and a refresh, and listeners hear only those
 * made through set_value. The open list hangs under a backdrop whose closer points back at the
 * drop-down, while the drop-down holds the backdrop in list_. Whichever side goes first clears the
 * link, so neither is left with a stale pointer.
 */
#include "platform/Dropdown.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"

namespace eng {

// The backdrop of an open list: a click beside the list closes it; it tells the drop-down
// when the list goes away by other means (the canvas destroyed).
class DropdownCloser : public Component {
 public:
  Dropdown* owner = nullptr;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override {
    if (owner) owner->hide();
  }
  void destroyed() override {
    // The comparison leaves list_ alone if it refers to some other backdrop.
    if (owner && owner->list_ == &object()) owner->list_ = nullptr;
    owner = nullptr;
  }
  const char* type_name() const override { return "DropdownCloser"; }
};

namespace {
const std::string kNothing;

// The loop goes on to the root, so the last enabled canvas found is the outermost. With none, the
// object itself is returned.
Object& outermost_canvas(Object& o) {
  Object* top = &o;
  for (Object* p = &o; p; p = p->parent())
    if (auto* c = p->get<Canvas>(); c && c->enabled()) top = p;
  return *top;
}
}  // namespace

Dropdown& Dropdown::create(Object& parent, std::string name, Vec2 size) {
  Object& o = parent.add_child(std::move(name));
  o.rect().size_delta = size;
  o.add<Image>().color = {1, 1, 1, 1};
  Object& text = o.add_child("Label");
  text.rect().anchor_min = {0, 0};
  text.rect().anchor_max = {1, 1};
  text.rect().size_delta = {-24, 0};
  auto& label = text.add<Label>();
  label.font_size = static_cast<int>(size.y * 0.5f);
  label.color = {0.25f, 0.15f, 0.25f, 1};
  label.align = Label::Align::Left;
  label.wrap = false;
  auto& d = o.add<Dropdown>();
  d.caption = &label;
  // Runs once caption is set, since refresh writes the text through that pointer.
  d.refresh();
  return d;
}

void Dropdown::created() {
  if (!target_graphic) target_graphic = object().get<Graphic>();
  refresh();
}

void Dropdown::set_options(std::vector<std::string> options) {
  options_ = std::move(options);
  // A value that still fits is kept: 5 with three new options becomes 2. The inner max keeps the
  // upper bound at 0 when there are no options, as clamp needs low <= high. Listeners are not
  // told.
  value_ = std::clamp(value_, 0, std::max(0, option_count() - 1));
  refresh();
}

void Dropdown::add_options(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  refresh();
}

void Dropdown::add_option(std::string option) {
  options_.push_back(std::move(option));
  refresh();
}

void Dropdown::remove_option(int index) {
  if (index < 0 || index >= option_count()) return;
  options_.erase(options_.begin() + index);
  value_ = std::clamp(value_, 0, std::max(0, option_count() - 1));
  refresh();
}

void Dropdown::clear_options() {
  options_.clear();
  value_ = 0;
  refresh();
}

void Dropdown::set_value(int v) { apply(v, true); }
void Dropdown::set_value_without_notify(int v) { apply(v, false); }

void Dropdown::apply(int v, bool notify) {
  v = std::clamp(v, 0, std::max(0, option_count() - 1));
  // Choosing the current option again ends here, so listeners hear real changes only.
  if (v == value_) return;
  value_ = v;
  refresh();
  // Listeners are called last, so they find the new value and caption in place.
  if (notify) listeners_.call(value_);
}

const std::string& Dropdown::shown_text() const {
  // With no options the value is 0 and out of range, so a static string is returned, which keeps
  // the reference valid.
  return value_ >= 0 && value_ < option_count() ? options_[value_] : kNothing;
}

void Dropdown::refresh() {
  if (caption) caption->text = shown_text();
  tint_.apply(target_graphic, interactable() ? Color{1, 1, 1, 1} : disabled_tint);
}

void Dropdown::set_interactable(bool on) {
  Selectable::set_interactable(on);
  if (!on) hide();
  refresh();
}

void Dropdown::pointer_click(PointerEvent&) {
  if (!interactable() || !active_and_enabled()) return;
  if (is_open())
    hide();
  else
    show();
}

void Dropdown::enabled_changed(bool on) {
  if (!on) hide();
}

void Dropdown::destroyed() { hide(); }

void Dropdown::hide() {
  // Clearing list_ before anything else makes a repeated call harmless. The closer's owner is cut
  // as well, so its destroyed hook cannot reach back into a drop-down that may be gone by then.
  Object* l = std::exchange(list_, nullptr);
  if (!l) return;
  if (auto* closer = l->get<DropdownCloser>()) closer->owner = nullptr;
  l->destroy();
}

void Dropdown::show() {
  if (is_open() || !object().live()) return;
  Object& root = outermost_canvas(object());
  const Rect here = rect_in(object(), root);
  const Rect area = root.local_rect();

  Object& backdrop = root.add_child("Dropdown List");
  backdrop.rect().anchor_min = {0, 0};
  backdrop.rect().anchor_max = {1, 1};
  backdrop.rect().size_delta = {0, 0};
  backdrop.add<Image>().color = {0, 0, 0, 0};  // catches clicks beside the list
  auto& closer = backdrop.add<DropdownCloser>();
  closer.owner = this;
  list_ = &backdrop;

  const int n = option_count();
  // With an item height of 64 and 6 visible items, 3 options give 192, 10 give 384, and an empty
  // list still gets one row of 64.
  const float h = item_height * static_cast<float>(std::max(1, std::min(n, visible_items)));
  ScrollView& view = ScrollView::create(backdrop, "Panel", {here.w, h}, {here.w, item_height * n});
  view.movement = ScrollView::Movement::Clamped;
  view.object().get<Image>()->color = list_color;
  // Below the drop-down, or above it when the canvas ends first. The backdrop's space is
  // the canvas's own (it fills it, pivot in the middle).
  const bool below = here.y - h >= area.y || here.y + here.h + h > area.y + area.h;
  auto& pr = view.object().rect();
  // The pivot sits on the edge that touches the drop-down: the panel's top when it opens below,
  // its bottom when above. If neither side has room, it opens below.
  pr.pivot = {0, below ? 1.f : 0.f};
  view.object().set_local_position({here.x, below ? here.y : here.y + here.h, 0});

  for (int i = 0; i < n; ++i) {
    Object& item = view.content->add_child("Item " + std::to_string(i));
    auto& r = item.rect();
    r.anchor_min = {0, 1};
    r.anchor_max = {1, 1};
    r.pivot = {0.5f, 1};
    r.size_delta = {0, item_height - 2};
    // Items hang from the top of the content, so item 2 at height 64 sits at -128. The size set
    // above is 2 less than the step, which leaves a gap between rows.
    item.set_local_position({0, -item_height * static_cast<float>(i), 0});
    item.add<Image>().color = i == value_ ? chosen_color : item_color;
    Object& text = item.add_child("Label");
    text.rect().anchor_min = {0, 0};
    text.rect().anchor_max = {1, 1};
    text.rect().size_delta = {-24, 0};
    auto& label = text.add<Label>();
    label.text = options_[i];
    label.font_size = font_size;
    label.color = text_color;
    label.align = Label::Align::Left;
    label.wrap = false;
    auto& button = item.add<Button>();
    // The index is captured by value and the drop-down by pointer; destroyed() calls hide, so the
    // list is taken down along with its owner. Picking the current option just closes the list.
    button.add_listener([this, i] {
      set_value(i);
      hide();
    });
  }
  // The chosen option in view.
  const float hidden = std::max(0.f, item_height * n - h);
  const Vec3 p = view.content->local_position();
  // Scrolling by the chosen row's offset puts it at the top, limited to what is hidden. With 10
  // rows of 64 and 384 shown, 256 is hidden: value 2 scrolls 128, while value 7 would need 448 and
  // stops at 256.
  view.content->set_local_position({p.x, std::min(hidden, item_height * static_cast<float>(value_)), p.z});
}

}  // namespace eng
