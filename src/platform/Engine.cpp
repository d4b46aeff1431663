#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"

namespace eng {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      prefs_(options_.prefs_dir + "/prefs.txt", log_),
      data_(options_.data_dir),
      resources_(options_.assets_dir, log_),
      random_(options_.seed),
      screen_(options_.screen) {
  log_.set_echo(options_.log_to_stderr);
  resources_.set_wait_for_worker(options_.fixed_steps);
  if (!options_.log_file.empty() && !log_.open_file(options_.log_file))
    log_.warning("Cannot open the log file " + options_.log_file);
  app_.version = options_.version;
  app_.product_name = options_.product_name;
  app_.identifier = options_.identifier;
  app_.platform = options_.platform;
  kept_root_ = std::make_unique<Object>(*this, "(kept)");
  kept_root_->hidden_root_ = kept_root_->root_live_ = true;
  scene_root_ = std::make_unique<Object>(*this, "(scene)");
  scene_root_->hidden_root_ = scene_root_->root_live_ = true;
}

Engine::~Engine() { shutdown(); }

void Engine::shutdown() {
  // Leave as a scene change would: hooks first, then memory. Empty roots stay for safety.
  auto scene = std::exchange(scene_root_, std::make_unique<Object>(*this, "(scene)"));
  auto kept = std::exchange(kept_root_, std::make_unique<Object>(*this, "(kept)"));
  scene_root_->hidden_root_ = kept_root_->hidden_root_ = true;
  destroy_now(std::move(scene));
  destroy_now(std::move(kept));
  loads_.clear();
  active_index_ = -1;
}

// ---------------------------------------------------------------- scenes

int Engine::add_scene(SceneInfo scene) {
  scenes_.push_back(std::move(scene));
  return static_cast<int>(scenes_.size()) - 1;
}

int Engine::scene_index(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneInfo* Engine::scene_info(int index) const {
  return index >= 0 && index < scene_count() ? &scenes_[index] : nullptr;
}

const std::string& Engine::active_scene_name() const {
  static const std::string none;
  return active_index_ >= 0 ? scenes_[active_index_].name : none;
}

void Engine::load_scene(int index) {
  if (!scene_info(index)) {
    log_.error("No scene with build index " + std::to_string(index));
    return;
  }
  pending_index_ = index;
}

void Engine::start_scene(int index) {
  if (!scene_info(index)) {
    log_.error("No scene with build index " + std::to_string(index));
    return;
  }
  switch_scene(index);
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(int index) {
  auto load = std::make_shared<SceneLoad>();
  load->index = index;
  if (!scene_info(index)) {
    log_.error("No scene with build index " + std::to_string(index));
    load->done = true;
    return load;
  }
  for (const auto& path : scenes_[index].preload) load->requests.push_back(resources_.load_sprite_async(path));
  loads_.push_back(load);
  return load;
}

void Engine::update_loads() {
  for (size_t i = 0; i < loads_.size(); ++i) {
    auto load = loads_[i];
    const size_t total = load->requests.size();
    const size_t ready = std::count_if(load->requests.begin(), load->requests.end(), [](auto& r) { return r->done(); });
    // A held load waits at exactly 0.9, the value callers compare against.
    load->progress = ready == total ? 0.9f : 0.9f * static_cast<float>(ready) / static_cast<float>(total);
    if (ready == total && load->allow_activation) {
      loads_.erase(loads_.begin() + static_cast<long>(i));
      switch_scene(load->index);
      load->progress = 1;
      load->done = true;
      return;  // one scene change per frame
    }
  }
}

int Engine::add_scene_loaded(SceneLoaded fn) {
  loaded_handlers_.emplace_back(next_token_, std::move(fn));
  return next_token_++;
}

void Engine::remove_scene_loaded(int token) {
  std::erase_if(loaded_handlers_, [token](auto& h) { return h.first == token; });
}

void Engine::switch_scene(int index) {
  auto old = std::move(scene_root_);
  destroy_now(std::move(old));
  auto fresh = std::make_unique<Object>(*this, "(scene)");
  fresh->hidden_root_ = true;
  building_ = fresh.get();
  active_index_ = index;
  scenes_[index].build(*this);
  building_ = nullptr;
  scene_root_ = std::move(fresh);
  scene_root_->root_live_ = true;
  for (size_t i = 0; i < scene_root_->children_.size(); ++i) {
    Object& o = *scene_root_->children_[i];
    if (o.active_) activate_subtree(o);
  }
  auto handlers = loaded_handlers_;
  for (auto& [token, fn] : handlers)
    if (std::any_of(loaded_handlers_.begin(), loaded_handlers_.end(), [t = token](auto& h) { return h.first == t; }))
      fn(index);
}

// ---------------------------------------------------------------- objects

Object& Engine::create_object(std::string name) { return scene_root()->add_child(std::move(name)); }

Object& Engine::instantiate(const Template& t, Object* parent) {
  auto root = std::make_unique<Object>(*this, t.name + "(Clone)");
  if (t.build) t.build(*root);
  Object* into = parent ? parent : scene_root();
  root->parent_ = into;
  Object& ref = *root;
  into->children_.push_back(std::move(root));
  if (ref.live() && ref.active_in_hierarchy() && !building()) activate_subtree(ref);
  return ref;
}

namespace {
Object* find_in(const Object& o, std::string_view head, bool active_only) {
  for (size_t i = 0; i < o.child_count(); ++i) {
    Object& c = o.child(i);
    if (c.doomed() || (active_only && !c.active_self())) continue;
    if (c.name() == head) return &c;
    if (Object* deeper = find_in(c, head, active_only)) return deeper;
  }
  return nullptr;
}

Object* find_path(const Object& o, std::string_view head, std::string_view rest) {
  // Every object named `head` anywhere, then the rest as direct children.
  for (size_t i = 0; i < o.child_count(); ++i) {
    Object& c = o.child(i);
    if (c.doomed() || !c.active_self()) continue;
    if (c.name() == head) {
      Object* at = &c;
      std::string_view r = rest;
      while (at && !r.empty()) {
        const auto slash = r.find('/');
        const std::string_view part = r.substr(0, slash);
        Object* next = nullptr;
        for (size_t k = 0; k < at->child_count(); ++k) {
          Object& ch = at->child(k);
          if (!ch.doomed() && ch.active_self() && ch.name() == part) {
            next = &ch;
            break;
          }
        }
        at = next;
        r = slash == std::string_view::npos ? std::string_view{} : r.substr(slash + 1);
      }
      if (at) return at;
    }
    if (Object* deeper = find_path(c, head, rest)) return deeper;
  }
  return nullptr;
}
}  // namespace

Object* Engine::find(std::string_view name) const {
  const auto slash = name.find('/');
  for (const Object* root : {static_cast<const Object*>(scene_root()), static_cast<const Object*>(kept_root_.get())}) {
    if (slash == std::string_view::npos) {
      if (Object* o = find_in(*root, name, true)) return o;
    } else if (Object* o = find_path(*root, name.substr(0, slash), name.substr(slash + 1))) {
      return o;
    }
  }
  return nullptr;
}

Object* Engine::find_any(std::string_view name) const {
  for (const Object* root : {static_cast<const Object*>(scene_root()), static_cast<const Object*>(kept_root_.get())})
    if (Object* o = find_in(*root, name, false)) return o;
  return nullptr;
}

void Engine::keep_across_loads(Object& o) {
  Object* root = &o;
  while (root->parent()) root = root->parent();
  if (root->parent_ == kept_root_.get()) return;
  Object* from = root->parent_;
  auto it = std::find_if(from->children_.begin(), from->children_.end(), [root](auto& p) { return p.get() == root; });
  if (it == from->children_.end()) return;
  std::unique_ptr<Object> moving = std::move(*it);
  from->children_.erase(it);
  moving->parent_ = kept_root_.get();
  kept_root_->children_.push_back(std::move(moving));
}

std::vector<Object*> Engine::roots() const {
  std::vector<Object*> out;
  for (auto& c : kept_root_->children_) out.push_back(c.get());
  for (auto& c : scene_root()->children_) out.push_back(c.get());
  return out;
}

Camera* Engine::main_camera() const {
  if (Object* o = find("Main Camera"))
    if (auto* c = o->get<Camera>(); c && c->enabled()) return c;
  for (Component* c : live_components())
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->active_and_enabled()) return cam;
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle walks

void Engine::activate_subtree(Object& o) {
  if (!o.live() || !o.active_in_hierarchy() || o.doomed()) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (!c->awake_) {
      c->awake_ = true;
      c->created();
      if (!o.active_in_hierarchy()) return;  // the hook switched its object off
    }
    if (c->enabled_ && !c->was_active_) {
      c->was_active_ = true;
      c->enabled_changed(true);
      if (!o.active_in_hierarchy()) return;
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (o.children_[i]->active_) activate_subtree(*o.children_[i]);
}

void Engine::deactivate_subtree(Object& o) {
  for (auto& c : o.components_) {
    c->stop_all_routines();
    if (c->was_active_) {
      c->was_active_ = false;
      c->enabled_changed(false);
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (o.children_[i]->active_) deactivate_subtree(*o.children_[i]);
}

void Engine::destroy_hooks(Object& o) {
  for (auto& c : o.components_) {
    c->stop_all_routines();
    if (c->awake_) {
      c->awake_ = false;
      c->destroyed();
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) destroy_hooks(*o.children_[i]);
}

void Engine::destroy_now(std::unique_ptr<Object> o) {
  if (!o) return;
  if (o->live() && o->active_in_hierarchy() && !o->hidden_root_) deactivate_subtree(*o);
  if (o->hidden_root_)
    for (size_t i = 0; i < o->children_.size(); ++i)
      if (o->children_[i]->active_) deactivate_subtree(*o->children_[i]);
  destroy_hooks(*o);
  if (press_ && (press_ == o.get() || press_->is_descendant_of(*o))) press_ = nullptr;
  if (drag_ && (drag_ == o.get() || drag_->is_descendant_of(*o))) drag_ = nullptr;
  o.reset();
}

void Engine::flush_doomed(Object& root) {
  for (size_t i = 0; i < root.children_.size();) {
    if (root.children_[i]->doomed_) {
      std::unique_ptr<Object> gone = std::move(root.children_[i]);
      root.children_.erase(root.children_.begin() + static_cast<long>(i));
      destroy_now(std::move(gone));
    } else {
      flush_doomed(*root.children_[i]);
      ++i;
    }
  }
}

void Engine::collect(Object& o, std::vector<Component*>& out) const {
  if (!o.active_ || o.doomed_) return;
  for (auto& c : o.components_) out.push_back(c.get());
  for (auto& ch : o.children_) collect(*ch, out);
}

std::vector<Component*> Engine::live_components() const {
  std::vector<Component*> out;
  for (auto& c : kept_root_->children_) collect(*c, out);
  for (auto& c : scene_root_->children_) collect(*c, out);
  return out;
}

// ---------------------------------------------------------------- the frame

void Engine::step(double dt) {
  ++frame_;
  time_ += dt;
  delta_ = dt;
  clock_.advance(dt);
  keys_now_ = std::move(keys_);
  keys_.clear();
  back_now_ = back_next_;
  back_next_ = false;
  screen_quads_.clear();

  resources_.pump();
  update_loads();
  if (pending_index_ >= 0) {
    const int index = std::exchange(pending_index_, -1);
    switch_scene(index);
  }
  dispatch_pointer();

  const auto comps = live_components();
  auto runnable = [](Component* c) { return c->awake_ && c->active_and_enabled() && !c->object().doomed(); };
  for (Component* c : comps)
    if (runnable(c) && !c->started_) {
      c->started_ = true;
      c->first_frame();
    }
  for (Component* c : comps)
    if (runnable(c) && c->started_) c->every_frame();
  for (Component* c : comps)
    if (c->awake_ && c->object().live() && c->object().active_in_hierarchy()) c->run_routines(false, frame_);
  for (Component* c : comps)
    if (runnable(c)) c->animate(static_cast<float>(dt));
  for (Component* c : comps)
    if (runnable(c) && c->started_) c->after_every_frame();
  for (Component* c : comps)
    if (c->awake_ && c->object().live() && c->object().active_in_hierarchy()) c->run_routines(true, frame_);

  flush_doomed(*kept_root_);
  flush_doomed(*scene_root_);
}

void Engine::pause(bool paused) {
  for (Component* c : live_components())
    if (c->awake_ && !c->object().doomed()) c->application_pause(paused);
  if (paused) prefs_.flush();
}

void Engine::quit() {
  for (Component* c : live_components())
    if (c->awake_ && !c->object().doomed()) c->application_quit();
  prefs_.flush();
  quit_requested_ = true;
}

bool Engine::key_pressed(int key) const {
  return std::find(keys_now_.begin(), keys_now_.end(), key) != keys_now_.end();
}

// ---------------------------------------------------------------- pointer

void Engine::pointer_down(Vec2 p) { raw_.push_back({RawEvent::Down, p}); }
void Engine::pointer_move(Vec2 p) { raw_.push_back({RawEvent::Move, p}); }
void Engine::pointer_up() { raw_.push_back({RawEvent::Up, pointer_}); }
void Engine::back_key() { back_next_ = true; }

namespace {
Object* handler_for(Object* o, unsigned mask) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->enabled() && (c->pointer_events() & mask)) return o;
  return nullptr;
}

template <class Fn>
void send(Object* o, unsigned mask, PointerEvent& e, Fn fn) {
  if (!o || o->doomed()) return;
  e.target = o;
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->active_and_enabled() && (c->pointer_events() & mask)) fn(*c, e);
  }
}
}  // namespace

void Engine::dispatch_pointer() {
  went_down_ = went_up_ = false;
  auto events = std::move(raw_);
  raw_.clear();
  const float threshold = std::max(8.f, screen_.y * 0.008f);
  for (const RawEvent& ev : events) {
    PointerEvent e;
    e.position = ev.pos;
    e.press_position = press_pos_;
    e.delta = ev.pos - pointer_;
    switch (ev.kind) {
      case RawEvent::Down: {
        went_down_ = held_ = true;
        pointer_ = last_pos_ = press_pos_ = ev.pos;
        e.press_position = ev.pos;
        e.delta = {};
        Graphic* g = hit_test(ev.pos);
        Object* hit = g ? &g->object() : nullptr;
        press_ = handler_for(hit, kPointerDown);
        if (!press_) press_ = handler_for(hit, kPointerClick);
        drag_ = handler_for(hit, kPointerDrag);
        dragging_ = false;
        send(press_, kPointerDown, e, [](Component& c, PointerEvent& pe) { c.pointer_down(pe); });
        break;
      }
      case RawEvent::Move: {
        pointer_ = ev.pos;
        if (!held_) break;
        if (drag_ && !dragging_) {
          const Vec2 d = ev.pos - press_pos_;
          if (std::sqrt(d.x * d.x + d.y * d.y) >= threshold) {
            dragging_ = true;
            send(drag_, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.begin_drag(pe); });
            if (press_ != drag_) {
              // A drag taken by another object (a scroll view) cancels the press.
              send(press_, kPointerUp, e, [](Component& c, PointerEvent& pe) { c.pointer_up(pe); });
              press_ = nullptr;
            }
          }
        }
        if (dragging_) send(drag_, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.drag(pe); });
        last_pos_ = ev.pos;
        break;
      }
      case RawEvent::Up: {
        went_up_ = true;
        held_ = false;
        Object* pressed = std::exchange(press_, nullptr);
        send(pressed, kPointerUp, e, [](Component& c, PointerEvent& pe) { c.pointer_up(pe); });
        if (pressed) {
          Graphic* g = hit_test(pointer_);
          if (handler_for(g ? &g->object() : nullptr, kPointerClick) == pressed)
            send(pressed, kPointerClick, e, [](Component& c, PointerEvent& pe) { c.pointer_click(pe); });
        }
        if (dragging_) send(drag_, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.end_drag(pe); });
        drag_ = nullptr;
        dragging_ = false;
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- drawing and hit testing

Affine Engine::overlay_canvas_matrix() const {
  const float k = screen_.y / Canvas::kReferenceHeight;
  return {k, 0, 0, -k, screen_.x / 2, screen_.y / 2};
}

namespace {
struct Clip {
  bool on = false;
  Rect r;  // target pixels
};

struct Visit {
  const Graphic* graphic;
  Affine to_pixels;
  bool on_canvas;
  const Canvas* canvas;
  Clip clip;
};

// The mask object's rectangle in target pixels, within the clip already in force.
Clip clip_to(const Object& o, const Affine& m, Clip outer) {
  const Rect r = o.local_rect();
  const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                     m.apply({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (outer.on) {
    x0 = std::max(x0, outer.r.x), y0 = std::max(y0, outer.r.y);
    x1 = std::min(x1, outer.r.x + outer.r.w), y1 = std::min(y1, outer.r.y + outer.r.h);
  }
  return {true, {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
}

// Cuts the quads added since `first` to the clip rectangle.
void clip_items(DrawList& list, size_t first, const Rect& c) {
  const float cx0 = c.x, cx1 = c.x + c.w, cy0 = c.y, cy1 = c.y + c.h;
  for (size_t i = first; i < list.items.size();) {
    DrawItem& it = list.items[i];
    float x0 = it.v[0].x, x1 = x0, y0 = it.v[0].y, y1 = y0;
    for (const DrawVertex& v : it.v) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) {
      list.items.erase(list.items.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
    if (x0 >= cx0 && x1 <= cx1 && y0 >= cy0 && y1 <= cy1) continue;
    const DrawVertex a = it.v[0], b = it.v[1], d = it.v[3];
    const bool across_x = a.y == b.y && a.x == d.x;  // edge a-b runs along x
    const bool across_y = a.x == b.x && a.y == d.y;
    if (!across_x && !across_y) continue;  // turned: left whole
    for (DrawVertex& v : it.v) {
      const float px = clampf(v.x, cx0, cx1), py = clampf(v.y, cy0, cy1);
      const float s =
          across_x ? (b.x != a.x ? (px - a.x) / (b.x - a.x) : 0) : (b.y != a.y ? (py - a.y) / (b.y - a.y) : 0);
      const float t =
          across_x ? (d.y != a.y ? (py - a.y) / (d.y - a.y) : 0) : (d.x != a.x ? (px - a.x) / (d.x - a.x) : 0);
      v = {px, py, a.u + s * (b.u - a.u) + t * (d.u - a.u), a.v + s * (b.v - a.v) + t * (d.v - a.v)};
    }
  }
}

Canvas* canvas_of(const Object& o) {
  if (auto* c = o.get<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

// Sibling order, parents under their children; overlay canvases are set aside to go on top.
void walk(const Object& o, const Affine& parent, bool on_canvas, const Canvas* canvas, bool camera_only,
          std::vector<Visit>& out, std::vector<const Object*>& overlays, bool as_overlay_root, Clip clip = {}) {
  if (!o.active_self() || o.doomed()) return;
  Affine m = parent * o.local_matrix();
  if (Canvas* c = canvas_of(o)) {
    if (c->mode == Canvas::Mode::Overlay && !as_overlay_root && !canvas) {
      if (!camera_only) overlays.push_back(&o);
      return;
    }
    if (as_overlay_root) m = parent;
    on_canvas = true;
    // A nested canvas takes input through the outer one unless it has a receiver of its own.
    if (!canvas || o.get<InputReceiver>()) canvas = c;
  }
  for (auto& comp : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(comp.get()); g && g->enabled())
      out.push_back({g, m, on_canvas, canvas, clip});
  if (auto* mask = o.get<Mask>(); mask && mask->enabled()) clip = clip_to(o, m, clip);
  for (size_t i = 0; i < o.child_count(); ++i)
    walk(o.child(i), m, on_canvas, canvas, camera_only, out, overlays, false, clip);
}
}  // namespace

static void gather(const std::vector<Object*>& roots, const Affine& world, const Affine& overlay, bool camera_only,
                   std::vector<Visit>& out) {
  std::vector<const Object*> overlays;
  for (Object* r : roots) walk(*r, world, false, nullptr, camera_only, out, overlays, false);
  std::stable_sort(overlays.begin(), overlays.end(), [](const Object* a, const Object* b) {
    return a->get<Canvas>()->sort_order < b->get<Canvas>()->sort_order;
  });
  std::vector<const Object*> none;
  for (const Object* o : overlays) walk(*o, overlay, true, nullptr, camera_only, out, none, true);
}

static void layout_overlays(const std::vector<Object*>& roots, Vec2 screen) {
  const float w = screen.y > 0 ? Canvas::kReferenceHeight * screen.x / screen.y : Canvas::kReferenceWidth;
  std::vector<Object*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (auto* c = o->get<Canvas>(); c && c->mode == Canvas::Mode::Overlay) {
      auto& r = o->rect();
      r.anchor_min = r.anchor_max = r.pivot = {0.5f, 0.5f};
      r.size_delta = {w, Canvas::kReferenceHeight};
    }
    for (size_t i = 0; i < o->child_count(); ++i) stack.push_back(&o->child(i));
  }
}

void Engine::build_draw_list(DrawList& list) const {
  list.items.clear();
  const auto rs = roots();
  layout_overlays(rs, screen_);
  Camera* cam = main_camera();
  if (cam) {
    const Color b = cam->background;
    list.clear = {static_cast<std::uint8_t>(b.r * 255), static_cast<std::uint8_t>(b.g * 255),
                  static_cast<std::uint8_t>(b.b * 255), 255};
  }
  const Affine world = cam ? cam->world_to_pixels(screen_) : Affine{0, 0, 0, 0, 0, 0};
  std::vector<Visit> visits;
  gather(rs, world, overlay_canvas_matrix(), false, visits);
  for (const Visit& v : visits) {
    if (!cam && !v.on_canvas) continue;
    const size_t first = list.items.size();
    v.graphic->draw(list, v.to_pixels, v.on_canvas);
    if (v.clip.on) clip_items(list, first, v.clip.r);
  }
  for (const ScreenQuad& q : screen_quads_) {
    DrawItem item;
    item.texture = q.texture.get();
    auto to8 = [](float f) { return static_cast<std::uint8_t>(clampf(f, 0, 1) * 255.f + 0.5f); };
    item.color = {to8(q.color.r), to8(q.color.g), to8(q.color.b), to8(q.color.a)};
    const float x0 = q.rect.x, x1 = q.rect.x + q.rect.w;
    const float top = screen_.y - (q.rect.y + q.rect.h), bottom = screen_.y - q.rect.y;
    item.v[0] = {x0, bottom, 0, 0};
    item.v[1] = {x1, bottom, 1, 0};
    item.v[2] = {x1, top, 1, 1};
    item.v[3] = {x0, top, 0, 1};
    list.items.push_back(item);
  }
}

void Engine::draw_on_screen(Rect screen_rect, std::shared_ptr<Texture> texture, Color color) {
  screen_quads_.push_back({screen_rect, std::move(texture), color});
}

void Engine::build_camera_draw_list(DrawList& list, Vec2 target) const {
  list.items.clear();
  Camera* cam = main_camera();
  if (!cam) return;
  const Color b = cam->background;
  list.clear = {static_cast<std::uint8_t>(b.r * 255), static_cast<std::uint8_t>(b.g * 255),
                static_cast<std::uint8_t>(b.b * 255), 255};
  std::vector<Visit> visits;
  gather(roots(), cam->world_to_pixels(target), {}, true, visits);
  for (const Visit& v : visits) {
    const size_t first = list.items.size();
    v.graphic->draw(list, v.to_pixels, v.on_canvas);
    if (v.clip.on) clip_items(list, first, v.clip.r);
  }
}

std::unique_ptr<Texture> Engine::capture_camera(int width, int height) const {
  if (!renderer_ || !main_camera() || width <= 0 || height <= 0) return nullptr;
  DrawList list;
  build_camera_draw_list(list, {static_cast<float>(width), static_cast<float>(height)});
  return renderer_->draw_to_texture(list, width, height);
}

Graphic* Engine::hit_test(Vec2 screen) const {
  const auto rs = roots();
  layout_overlays(rs, screen_);
  Camera* cam = main_camera();
  const Affine world = cam ? cam->world_to_pixels(screen_) : Affine{0, 0, 0, 0, 0, 0};
  std::vector<Visit> visits;
  gather(rs, world, overlay_canvas_matrix(), false, visits);
  const Vec2 px{screen.x, screen_.y - screen.y};
  for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
    if (!it->canvas || !it->graphic->raycast_target) continue;
    if (it->clip.on && !it->clip.r.contains(px)) continue;
    const auto* receiver = it->canvas->object().get<InputReceiver>();
    if (!receiver || !receiver->enabled()) continue;
    if (!it->on_canvas && !cam) continue;
    const Vec2 local = it->to_pixels.inverse().apply(px);
    if (it->graphic->local_bounds(it->on_canvas).contains(local)) return const_cast<Graphic*>(it->graphic);
  }
  return nullptr;
}

Affine Engine::object_to_pixels(const Object& o) const {
  layout_overlays(roots(), screen_);
  // Overlay canvas: from the canvas down; otherwise the camera over the world matrix.
  std::vector<const Object*> chain;
  for (const Object* p = &o; p; p = p->parent()) chain.push_back(p);
  for (size_t i = 0; i < chain.size(); ++i) {
    const Object* p = chain[i];
    if (auto* c = p->get<Canvas>(); c && c->enabled() && c->mode == Canvas::Mode::Overlay) {
      Affine m = overlay_canvas_matrix();
      for (size_t k = i; k-- > 0;) m = m * chain[k]->local_matrix();
      return m;
    }
  }
  Camera* cam = main_camera();
  const Affine world = cam ? cam->world_to_pixels(screen_) : Affine{};
  return world * o.world_matrix();
}

Vec2 Engine::screen_to_local(const Object& o, Vec2 screen) const {
  return object_to_pixels(o).inverse().apply({screen.x, screen_.y - screen.y});
}

}  // namespace eng
