#include "platform/Engine.h"

#include <algorithm>
#include <set>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Focus.h"
#include "platform/Log.h"
#include "platform/Pointer.h"
#include "platform/Preferences.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Services.h"

namespace eng {

// The header only forward-declares Platform, so it cannot name Desktop for its default; the check
// sits here, where the enumerators are known.
static_assert(Platform{} == Platform::Desktop, "EngineOptions leaves the platform at its zero value");

// SDL's software renderer takes a temporary picture the size of the drawn area for each scaled
// layer it blends, every frame, and pictures come and go with the scenes. Left to the default
// policy those blocks are mapped fresh and given back each time, and the page faults of fresh
// memory cost more than the drawing; kept in the heap they are reused.
static void keep_big_blocks_in_the_heap() {
#ifdef __GLIBC__
  // The initialiser of a local static runs once per process, so a second Engine does not repeat
  // the calls.
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    return true;
  }();
  (void)once;
#endif
}

void Engine::set_fixed_steps(bool fixed) {
  options_.fixed_steps = fixed;
  resources_->set_wait_for_worker(fixed);
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      log_(std::make_unique<Log>()),
      disk_sync_(std::make_unique<DiskSync>(options_.file_sync)),
      data_(std::make_unique<DataFolder>(options_.data_dir, disk_sync_.get())),
      resources_(std::make_unique<Resources>(options_.assets_dir, *log_)),
      clock_(std::make_unique<Clock>()),
      random_(std::make_unique<Random>(options_.seed)),
      app_(std::make_unique<AppInfo>()),
      screen_(options_.screen),
      draw_(std::make_unique<DrawListBuilder>(*this)),
      pointer_(std::make_unique<PointerDispatch>(*this, *draw_)),
      focus_(std::make_unique<Focus>(*this, *pointer_)) {
  keep_big_blocks_in_the_heap();
  log_->set_echo(options_.log_to_stderr);
  log_->set_verbose(options_.log_verbose);
  resources_->set_wait_for_worker(options_.fixed_steps);
  resources_->set_strict(options_.strict_fetches);
  if (std::string why; !options_.log_file.empty() && !log_->open_file(options_.log_file, &why))
    log_->warning("Cannot open the log file " + options_.log_file + " (" + why + "); this run keeps no log file");
  // Read after the log is set up, so what is wrong with the files reaches the log file too.
  prefs_ = std::make_unique<Preferences>(options_.prefs_dir + "/prefs.txt", *log_, disk_sync_.get());
  if (const int n = data_->remove_unfinished())
    log_->info("Removed " + std::to_string(n) + " unfinished files left by an interrupted save in " + data_->root());
  app_->version = options_.version;
  app_->product_name = options_.product_name;
  app_->identifier = options_.identifier;
  app_->platform = options_.platform;
  kept_root_ = std::make_unique<Object>(*this, "(kept)");
  kept_root_->hidden_root_ = kept_root_->root_live_ = true;
  scene_root_ = std::make_unique<Object>(*this, "(scene)");
  scene_root_->hidden_root_ = scene_root_->root_live_ = true;
}

Engine::~Engine() { shutdown(); }

// The destructor calls this too, so it may run a second time after an explicit call; it then finds
// only the roots left by the first.
void Engine::shutdown() {
  // Leave as a scene change would: hooks first, then memory. Empty roots stay for safety.
  auto scene = std::exchange(scene_root_, std::make_unique<Object>(*this, "(scene)"));
  // Both members point to fresh roots before any hook runs, so a hook that calls find() or
  // create_object() meets a new tree rather than a null root or the tree being taken down.
  auto kept = std::exchange(kept_root_, std::make_unique<Object>(*this, "(kept)"));
  scene_root_->hidden_root_ = kept_root_->hidden_root_ = true;
  // The scene goes before the kept objects, so its hooks can still reach kept objects through
  // pointers they hold.
  destroy_now(std::move(scene));
  destroy_now(std::move(kept));
  // A load dropped here is not marked done, so a caller still holding its SceneLoad sees done stay
  // false.
  loads_.clear();
  prefetched_.clear();
  active_index_ = -1;
}

// ---------------------------------------------------------------- scenes

int Engine::add_scene(SceneInfo scene) {
  scenes_.push_back(std::move(scene));
  return static_cast<int>(scenes_.size()) - 1;
}

// Names are not checked for duplicates when scenes are added; the first one added wins.
int Engine::scene_index(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns null for an index out of range, which the loading methods use as their range check. The
// pointer leads into the scenes_ vector, so a later add_scene() can leave it dangling.
const SceneInfo* Engine::scene_info(int index) const {
  return index >= 0 && index < scene_count() ? &scenes_[index] : nullptr;
}

const std::string& Engine::active_scene_name() const {
  // The function returns a reference, so the answer for "no scene open" needs a string that
  // outlives the call.
  static const std::string none;
  return active_index_ >= 0 ? scenes_[active_index_].name : none;
}

// A preload list names the player's own picture files by absolute path, the game's pictures
// by resource path.
static bool is_player_file(const std::string& path) { return !path.empty() && path.front() == '/'; }

void Engine::load_scene(int index) {
  if (!scene_info(index)) {
    log_->error("No scene with build index " + std::to_string(index));
    return;
  }
  // Only the index is noted, so a hook may call this without losing its own object under it. A
  // second call before the change overwrites the first.
  pending_index_ = index;
}

// Unlike load_scene(), this destroys the open scene before it returns, so pointers into that scene
// are dead afterwards.
void Engine::start_scene(int index) {
  if (!scene_info(index)) {
    log_->error("No scene with build index " + std::to_string(index));
    return;
  }
  switch_scene(index);
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(int index) {
  auto load = std::make_shared<SceneLoad>();
  load->index = index;
  if (!scene_info(index)) {
    log_->error("No scene with build index " + std::to_string(index));
    load->done = true;
    return load;
  }
  std::vector<std::string> pictures;
  if (scenes_[index].preload)
    for (auto& path : scenes_[index].preload(*this))
      if (!is_player_file(path)) {
        load->requests.push_back(resources_->load_sprite_async(path));
        pictures.push_back(std::move(path));
      }
  if (options_.preload_everything)
    for (auto& request : resources_->fetch_ahead(scene_pictures(index, pictures)))
      load->requests.push_back(std::move(request));
  loads_.push_back(load);
  return load;
}

void Engine::prefetch_scene(int index) {
  if (!scene_info(index)) return;
  std::vector<std::string> pictures, files;
  if (scenes_[index].preload) {
    for (std::string& path : scenes_[index].preload(*this)) (is_player_file(path) ? files : pictures).push_back(path);
    auto more = resources_->prefetch(pictures);
    prefetched_.insert(prefetched_.end(), more.begin(), more.end());
    resources_->prefetch_files(files);
  }
  // After the decodes, so the pictures the scene opens with come first.
  if (options_.preload_everything) {
    auto fetches = resources_->fetch_ahead(scene_pictures(index, pictures));
    prefetched_.insert(prefetched_.end(), fetches.begin(), fetches.end());
  }
}

std::vector<std::string> Engine::scene_pictures(int index, const std::vector<std::string>& leaving_out) {
  std::vector<std::string> out;
  if (!scene_info(index)) return out;
  std::set<std::string> seen(leaving_out.begin(), leaving_out.end());
  const SceneInfo& scene = scenes_[index];
  for (const auto* list : {&scene.preload, &scene.full_set})
    if (*list)
      for (std::string& path : (*list)(*this))
        if (!is_player_file(path) && seen.insert(path).second) out.push_back(std::move(path));
  return out;
}

// Goes through the loads in the order they were started; the first that is both ready and allowed
// opens its scene, and the rest wait for a later frame.
void Engine::update_loads() {
  for (size_t i = 0; i < loads_.size(); ++i) {
    auto load = loads_[i];
    // With 3 of 4 requests done, progress is 0.9 * 3 / 4 = 0.675. A scene without requests has
    // ready == total == 0, which takes the 0.9 branch and avoids dividing by zero.
    const size_t total = load->requests.size();
    const size_t ready = std::count_if(load->requests.begin(), load->requests.end(), [](auto& r) { return r->done(); });
    // A held load waits at exactly 0.9, the value callers compare against.
    load->progress = ready == total ? 0.9f : 0.9f * static_cast<float>(ready) / static_cast<float>(total);
    if (ready == total && load->allow_activation) {
      // Taken off the list before the switch, because hooks of either scene may start new loads
      // and change loads_. The local shared_ptr keeps the load alive for the lines after it.
      loads_.erase(loads_.begin() + static_cast<long>(i));
      switch_scene(load->index);
      load->progress = 1;
      load->done = true;
      return;  // one scene change per frame
    }
  }
}

// Tokens count up from 1 and are not handed out again, so an old token cannot remove someone
// else's handler.
int Engine::add_scene_loaded(SceneLoaded fn) {
  loaded_handlers_.emplace_back(next_token_, std::move(fn));
  return next_token_++;
}

void Engine::remove_scene_loaded(int token) {
  std::erase_if(loaded_handlers_, [token](auto& h) { return h.first == token; });
}

void Engine::switch_scene(int index) {
  auto old = std::move(scene_root_);
  const bool first = !opened_one_;  // nothing could be decoded ahead of the first scene
  opened_one_ = true;
  destroy_now(std::move(old));
  auto fresh = std::make_unique<Object>(*this, "(scene)");
  fresh->hidden_root_ = true;
  building_ = fresh.get();
  active_index_ = index;
  resources_->take_decoded_in_place();
  if (options_.strict_fetches) resources_->set_scene_pictures(scene_pictures(index));
  scenes_[index].build(*this);
  building_ = nullptr;
  prefetched_.clear();  // the new scene holds what it uses
  scene_root_ = std::move(fresh);
  scene_root_->root_live_ = true;
  const auto frees = frees_;
  for (Object* o : children_of(*scene_root_)) {
    if (frees_ != frees) return;  // a hook opened another scene in its place
    if (o->active_) activate_subtree(*o);
  }
  if (!first) report_scene_ = index;
  auto handlers = loaded_handlers_;
  for (auto& [token, fn] : handlers)
    if (std::any_of(loaded_handlers_.begin(), loaded_handlers_.end(), [t = token](auto& h) { return h.first == t; }))
      fn(index);
}

// Pictures a scene decodes in the frame it opens (its build and its components' first frame)
// hold up that frame; its preload list should name them, so they are said once.
void Engine::report_decoded_in_place(int index) {
  const auto paths = resources_->take_decoded_in_place();
  if (paths.empty()) return;
  std::string line = "Scene \"" + scenes_[index].name + "\" decoded " + std::to_string(paths.size()) +
                     " pictures as it opened, not ahead:";
  // At most eight names are listed: ten paths give "decoded 10 pictures", eight names and then ",
  // ...".
  for (size_t i = 0; i < paths.size() && i < 8; ++i) line += (i ? ", " : " ") + paths[i];
  if (paths.size() > 8) line += ", ...";
  log_->info(line);
}

// ---------------------------------------------------------------- objects

Object& Engine::create_object(std::string name) { return scene_root()->add_child(std::move(name)); }

// The template is built on a root that is not attached yet; attaching and waking come after, so
// the hooks started here see the finished tree. A template without a builder gives an empty
// object.
Object& Engine::instantiate(const Template& t, Object* parent) {
  auto root = std::make_unique<Object>(*this, t.name + "(Clone)");
  if (t.build) t.build(*root);
  Object* into = parent ? parent : scene_root();
  root->parent_ = into;
  // Taken before the unique_ptr is moved away. The object itself stays where it is on the heap,
  // even when children_ grows.
  Object& ref = *root;
  into->children_.push_back(std::move(root));
  if (ref.live() && ref.active_in_hierarchy() && !building()) activate_subtree(ref);
  return ref;
}

namespace {
// Searches depth first, each object before its children, and does not test `o` itself. A doomed
// object hides its whole subtree, and so does an inactive one when active_only is set.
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
      // For "A/B/C", rest is "B/C": the first round looks for "B" and leaves "C", the second looks
      // for "C" and leaves nothing, which ends the loop. Each level takes the first active child
      // with the name and does not try a second one of the same name if the rest fails below it.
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
    // Reached also when the object had the right name but lacked the rest of the path, so an "A"
    // nested in another "A" still gets its turn.
    if (Object* deeper = find_path(c, head, rest)) return deeper;
  }
  return nullptr;
}
}  // namespace

Object* Engine::find(std::string_view name) const {
  const auto slash = name.find('/');
  // The scene is searched before the kept objects, so a scene object hides a kept one of the same
  // name.
  for (const Object* root : {static_cast<const Object*>(scene_root()), static_cast<const Object*>(kept_root_.get())}) {
    if (slash == std::string_view::npos) {
      if (Object* o = find_in(*root, name, true)) return o;
    } else if (Object* o = find_path(*root, name.substr(0, slash), name.substr(slash + 1))) {
      return o;
    }
  }
  return nullptr;
}

// The name is compared whole: a slash is not treated as a path separator here.
Object* Engine::find_any(std::string_view name) const {
  for (const Object* root : {static_cast<const Object*>(scene_root()), static_cast<const Object*>(kept_root_.get())})
    if (Object* o = find_in(*root, name, false)) return o;
  return nullptr;
}

// Moves the whole tree that contains `o`, not just `o`: the climb ends at the topmost object,
// whose parent_ is a hidden root.
void Engine::keep_across_loads(Object& o) {
  Object* root = &o;
  while (root->parent()) root = root->parent();
  if (root->parent_ == kept_root_.get()) return;
  Object* from = root->parent_;
  auto it = std::find_if(from->children_.begin(), from->children_.end(), [root](auto& p) { return p.get() == root; });
  if (it == from->children_.end()) return;
  // Ownership is taken out before the erase; erasing the filled slot would destroy the object.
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

// An active object named "Main Camera" with an enabled camera wins. Otherwise the first active
// camera in live_components() order is used, which puts kept objects before the scene's.
Camera* Engine::main_camera() const {
  if (Object* o = find("Main Camera"))
    if (auto* c = o->get<Camera>(); c && c->enabled()) return c;
  for (Component* c : live_components())
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->active_and_enabled()) return cam;
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle walks

std::vector<Object*> Engine::children_of(const Object& o) {
  std::vector<Object*> out;
  out.reserve(o.children_.size());
  for (auto& c : o.children_) out.push_back(c.get());
  return out;
}

// Wakes components in order, parents before children. A disabled component still gets created(),
// but enabled_changed(true) waits until it is enabled. The flags are set before their hooks run,
// so a walk started from inside a hook does not call the same hook again.
void Engine::activate_subtree(Object& o) {
  if (!o.live() || !o.active_in_hierarchy() || o.doomed()) return;
  const auto frees = frees_;
  // Loops by index and reads the size each time, because a hook may add components and make the
  // vector reallocate; the new ones are visited in this same walk.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (!c->awake_) {
      c->awake_ = true;
      c->created();
      if (frees_ != frees || !o.active_in_hierarchy()) return;  // the hook switched its object off
    }
    if (c->enabled_ && !c->was_active_) {
      c->was_active_ = true;
      c->enabled_changed(true);
      if (frees_ != frees || !o.active_in_hierarchy()) return;
    }
  }
  // A child that a hook moves elsewhere is still visited: its new place was already live and
  // active, so the move itself woke nothing. Visiting twice is harmless; the flags hold.
  for (Object* c : children_of(o)) {
    if (frees_ != frees) return;
    if (c->active_) activate_subtree(*c);
  }
}

void Engine::deactivate_subtree(Object& o) {
  const auto frees = frees_;
  for (size_t i = 0; i < o.components_.size() && frees_ == frees; ++i) {
    Component* c = o.components_[i].get();
    // Routines are stopped even where was_active_ is false, since step() also runs them for
    // disabled components.
    c->stop_all_routines();
    if (c->was_active_) {
      c->was_active_ = false;
      c->enabled_changed(false);
    }
  }
  // A child that a hook moved out has left the subtree going off: its new place decides.
  for (Object* c : children_of(o)) {
    if (frees_ != frees) return;
    if (c->parent_ == &o && c->active_) deactivate_subtree(*c);
  }
}

// Inactive children are visited as well, because they may have been awake earlier. awake_ pairs
// the hooks: a component whose created() never ran gets no destroyed().
void Engine::destroy_hooks(Object& o) {
  const auto frees = frees_;
  for (size_t i = 0; i < o.components_.size() && frees_ == frees; ++i) {
    Component* c = o.components_[i].get();
    c->stop_all_routines();
    if (c->awake_) {
      c->awake_ = false;
      c->destroyed();
    }
  }
  for (Object* c : children_of(o)) {
    if (frees_ != frees) return;
    if (c->parent_ == &o) destroy_hooks(*c);
  }
}

void Engine::destroy_now(std::unique_ptr<Object> o) {
  if (!o) return;
  if (o->live() && o->active_in_hierarchy() && !o->hidden_root_) deactivate_subtree(*o);
  if (o->hidden_root_)
    for (Object* c : children_of(*o))
      if (c->parent_ == o.get() && c->active_) deactivate_subtree(*c);
  destroy_hooks(*o);
  pointer_->forget(*o);
  focus_->forget(*o);
  ++frees_;
  o.reset();
}

void Engine::flush_doomed(Object& root) {
  for (size_t i = 0; i < root.children_.size();) {
    if (root.children_[i]->doomed_) {
      // Unlinked from its parent before its hooks run, so searches from the roots no longer find
      // it. The index stays put after the erase because the next child has moved into this slot.
      std::unique_ptr<Object> gone = std::move(root.children_[i]);
      root.children_.erase(root.children_.begin() + static_cast<long>(i));
      destroy_now(std::move(gone));
    } else {
      flush_doomed(*root.children_[i]);
      ++i;
    }
  }
}

// An inactive or doomed object drops out with everything below it. Disabled components are
// included, so callers must test for that themselves.
void Engine::collect(Object& o, std::vector<Component*>& out) const {
  if (!o.active_ || o.doomed_) return;
  for (auto& c : o.components_) out.push_back(c.get());
  for (auto& ch : o.children_) collect(*ch, out);
}

// Kept objects come first, so in each pass of step() their hooks run before the scene's. This
// reads scene_root_ directly, so a scene still being built is not included.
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
  clock_->advance(dt);
  keys_now_ = std::move(keys_);
  keys_.clear();
  back_now_ = back_next_;
  back_next_ = false;
  draw_->clear_screen_quads();

  resources_->pump();
  for (const auto& picture : resources_->take_arrived())
    if (renderer_) renderer_->upload(*picture);
  update_loads();
  if (pending_index_ >= 0) {
    const int index = std::exchange(pending_index_, -1);
    switch_scene(index);
  }
  focus_->step(
      static_cast<float>(dt), keys_now_, [this](int k) { return key_held(k); }, stick_);
  pointer_->dispatch();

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
  focus_->draw(*draw_);
  if (report_scene_ >= 0) report_decoded_in_place(std::exchange(report_scene_, -1));
}

// Disabled components on active objects are told too. The hooks run before the flush so that
// preferences they change are still written.
void Engine::pause(bool paused) {
  for (Component* c : live_components())
    if (c->awake_ && !c->object().doomed()) c->application_pause(paused);
  if (!paused) return;
  prefs_->flush();
  wait_for_disk();  // a paused game may be stopped without another word
}

void Engine::quit() {
  for (Component* c : live_components())
    if (c->awake_ && !c->object().doomed()) c->application_quit();
  prefs_->flush();
  wait_for_disk();
  // Set last, so a program loop that ends on quit_requested() does so after the hooks have run and
  // the disk wait is over.
  quit_requested_ = true;
}

void Engine::wait_for_disk() {
  std::string error;
  if (!disk_sync_->wait(&error)) log_->error("A saved file may not have reached the disk (" + error + ")");
}

bool Engine::key_pressed(int key) const {
  return std::find(keys_now_.begin(), keys_now_.end(), key) != keys_now_.end();
}

// ---------------------------------------------------------------- pointer

void Engine::pointer_down(Vec2 p) {
  if (focus_->carrying()) return;
  focus_->hide();
  if (click_carry_) {
    // The second click drops what the first lifted; its release is no click of its own.
    click_carry_ = false;
    swallow_up_ = true;
    pointer_->move(p);
    pointer_->up();
    return;
  }
  pointer_->down(p);
  if (options_.click_to_drag && pointer_->handler_at(p, kPointerCarry)) click_carry_ = swallow_up_ = true;
}

void Engine::pointer_move(Vec2 p) {
  if (focus_->carrying()) return;
  focus_->hide();
  pointer_->move(p);
}

void Engine::pointer_up() {
  if (focus_->carrying()) return;
  if (std::exchange(swallow_up_, false)) return;
  pointer_->up();
}

bool Engine::carrying() const { return focus_->carrying() || click_carry_; }

void Engine::put_back() {
  if (focus_->carrying()) focus_->put_back();
  if (!click_carry_) return;
  click_carry_ = false;
  pointer_->cancel();
}

void Engine::key_down(int key) {
  keys_.push_back(key);
  if (!key_held(key)) held_.push_back(key);
}

void Engine::key_up(int key) { std::erase(held_, key); }

void Engine::release_keys() {
  held_.clear();
  stick_ = {};
}

bool Engine::key_held(int key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void Engine::pad_button(PadButton b, bool down) {
  int key = 0;
  switch (b) {
    case PadButton::A:
      key = keys::Enter;
      break;
    case PadButton::X:
      key = keys::Space;
      break;
    case PadButton::Y:
      key = keys::Undo;
      break;
    case PadButton::Up:
      key = keys::Up;
      break;
    case PadButton::Down:
      key = keys::Down;
      break;
    case PadButton::Left:
      key = keys::Left;
      break;
    case PadButton::Right:
      key = keys::Right;
      break;
    case PadButton::Shoulder:
      key = keys::LeftShift;
      break;
    case PadButton::B:
      if (down) back_key();
      return;
  }
  if (down)
    key_down(key);
  else
    key_up(key);
}
void Engine::pointer_scroll(Vec2 p, Vec2 notches) { pointer_->scroll(p, notches); }
Vec2 Engine::pointer_position() const { return pointer_->position(); }
bool Engine::pointer_held() const { return pointer_->held(); }
bool Engine::pointer_went_down() const { return pointer_->went_down(); }
bool Engine::pointer_went_up() const { return pointer_->went_up(); }
Graphic* Engine::hit_test(Vec2 screen) const { return pointer_->hit_test(screen); }

// ---------------------------------------------------------------- drawing

void Engine::build_draw_list(DrawList& list) const { draw_->build(list); }

void Engine::build_camera_draw_list(DrawList& list, Vec2 target) const { draw_->build_camera(list, target); }

void Engine::draw_on_screen(Rect screen_rect, std::shared_ptr<Texture> texture, Color color) {
  draw_->add_screen_quad(screen_rect, std::move(texture), color);
}

// The list is built for the requested size rather than the screen's, so the picture can have its
// own proportions.
std::unique_ptr<Texture> Engine::capture_camera(int width, int height) const {
  if (!renderer_ || !main_camera() || width <= 0 || height <= 0) return nullptr;
  DrawList list;
  build_camera_draw_list(list, {static_cast<float>(width), static_cast<float>(height)});
  return renderer_->draw_to_texture(list, width, height);
}

Affine Engine::object_to_pixels(const Object& o) const { return draw_->object_to_pixels(o); }

Vec2 Engine::screen_to_local(const Object& o, Vec2 screen) const {
  // Flips y from a lower-left to a top-left origin before undoing the object's map: on a screen
  // 1920 high, y = 100 becomes 1820.
  return object_to_pixels(o).inverse().apply({screen.x, screen_.y - screen.y});
}

}  // namespace eng
