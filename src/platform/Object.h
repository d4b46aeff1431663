#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class Engine;

// Interface layout of an object on a canvas, in canvas pixels. The object's local position
// is its anchored position: the offset of its pivot from the anchor reference point in the
// parent's rectangle.
struct RectTransform {
  Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta{100, 100};
};

// A scene object: name, active flag, ordered children (sibling order is draw order), a
// transform (position, scale, rotation about the view axis) and components.
class Object {
 public:
  Object(Engine& engine, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  std::string path() const;  // "Root/Parent/Name"

  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool on);
  bool live() const;    // part of the running world
  bool doomed() const;  // destroyed (now or by an ancestor), leaving at the end of the frame
  void destroy();

  // Hierarchy. A root object has no parent().
  Object* parent() const;
  size_t child_count() const { return children_.size(); }
  Object& child(size_t i) const { return *children_[i]; }
  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_last_sibling() { set_sibling_index(static_cast<int>(1u << 30)); }
  Object& add_child(std::string name);
  // Moves this object under `new_parent` (null: a root of its scene), at the end of its
  // children. With keep_world the object stays where it is on screen.
  void set_parent(Object* new_parent, bool keep_world = true);
  // A direct or deeper child by path "A/B", active or not.
  Object* find_child(std::string_view path) const;
  bool is_descendant_of(const Object& other) const;

  // Transform.
  Vec3 local_position() const { return position_; }
  void set_local_position(Vec3 p) { position_ = p; }
  Vec3 local_scale() const { return scale_; }
  void set_local_scale(Vec3 s) { scale_ = s; }
  float local_rotation() const { return rotation_; }  // degrees, counter-clockwise
  void set_local_rotation(float degrees) { rotation_ = degrees; }
  // Maps this object's local space into its root's space (world units, or canvas pixels
  // for objects on a canvas).
  Affine local_matrix() const;
  Affine world_matrix() const;
  Vec3 position() const;  // world
  void set_position(Vec3 world);
  float rotation() const;  // world, degrees
  Vec2 lossy_scale() const;

  // Interface rectangle (objects on a canvas).
  bool has_rect() const { return rect_.has_value(); }
  RectTransform& rect() {
    if (!rect_) rect_.emplace();
    return *rect_;
  }
  const RectTransform* rect_or_null() const { return rect_ ? &*rect_ : nullptr; }
  Vec2 rect_size() const;   // resolved against the parent's rectangle
  Rect local_rect() const;  // lower-left corner relative to the pivot, and size

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* get_in_parents() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->get<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* get_in_children() const {
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->get_in_children<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  void set_doomed();
  Vec2 parent_rect_size() const;
  Vec2 anchor_reference() const;  // where the anchors put the pivot, in the parent's space

  Engine* engine_;
  std::string name_;
  bool hidden_root_ = false;  // the invisible holder of a scene's root objects
  bool root_live_ = false;    // for a hidden root: its scene is running
  bool active_ = true;
  bool doomed_ = false;
  Object* parent_ = nullptr;  // the scene's hidden root for root objects
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  float rotation_ = 0;
  std::optional<RectTransform> rect_;
};

}  // namespace eng
