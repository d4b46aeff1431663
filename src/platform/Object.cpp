/*
 * Keeps the tree of scene objects: ownership, activity, lookup by name, and placement. A parent
 * owns its children, while parent_ is a plain pointer back; above the visible roots sits a hidden
 * root that parent() conceals. World values are worked out by walking up the tree on each call, so
 * a moved ancestor needs no update of its children. Changes that can switch an object on or off
 * compare its state before and after, and tell the engine only about a difference.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace eng {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() = default;

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
  return p;
}

// Null for a visible root. Walks through parent() therefore stop below the hidden root, while
// walks through parent_ reach it.
Object* Object::parent() const { return parent_ && !parent_->hidden_root_ ? parent_ : nullptr; }

bool Object::active_in_hierarchy() const {
  // The hidden root's own active flag is not consulted.
  for (const Object* o = this; o && !o->hidden_root_; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool Object::live() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  // A tree that does not end in a hidden root marked live is not live.
  return o->hidden_root_ && o->root_live_;
}

bool Object::doomed() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->doomed_) return true;
  return false;
}

// Only sets a mark: the object stays in the tree, though find_child skips it and doomed() reports
// it for its descendants too.
void Object::destroy() { doomed_ = true; }

void Object::set_active(bool on) {
  if (active_ == on) return;
  // Must be read before the flag changes. Under an inactive parent both states are false, so the
  // engine is not called.
  const bool was = live() && active_in_hierarchy();
  active_ = on;
  const bool now = live() && active_in_hierarchy();
  if (!was && now) engine_->activate_subtree(*this);
  if (was && !now) engine_->deactivate_subtree(*this);
}

int Object::sibling_index() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::set_sibling_index(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = sibling_index();
  // The index is the final place, counted after removal: moving a to 2 in [a, b, c] gives [b, c,
  // a].
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  auto moving = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(moving));
}

Object& Object::add_child(std::string name) {
  auto child = std::make_unique<Object>(*engine_, std::move(name));
  child->parent_ = this;
  Object& ref = *child;
  children_.push_back(std::move(child));
  // The reference stays valid when the list grows, because the list moves pointers and not the
  // objects.
  return ref;
}

void Object::set_parent(Object* new_parent, bool keep_world) {
  Object* target = new_parent;
  if (!target) {
    // Becoming a root: stay in the same scene (kept or not).
    target = this;
    while (target->parent_) target = target->parent_;
  }
  // Moving under itself or a descendant would close a loop in the tree, and every upward walk
  // would then run forever.
  if (target == parent_ || target == this || (new_parent && new_parent->is_descendant_of(*this))) return;
  // Read before relinking; afterwards these would be computed through the new parent.
  const Affine world = world_matrix();
  const Vec3 wpos = position();
  const bool was = live() && active_in_hierarchy();
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  // Holds ownership between the two lists, so erasing the slot does not destroy the object.
  std::unique_ptr<Object> self = std::move(*it);
  sib.erase(it);
  parent_ = target;
  target->children_.push_back(std::move(self));
  if (keep_world) {
    // Keep the on-screen place: solve the new local transform from the old world one.
    const Affine parent_world = parent() ? parent()->world_matrix() : Affine{};
    const Affine local = parent_world.inverse() * world;
    // Measured against the new parent, and subtracted because local_matrix() adds it again.
    const Vec2 ref = anchor_reference();
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    position_ = {local.tx - ref.x, local.ty - ref.y, wpos.z - (parent() ? parent()->position().z : 0)};
    rotation_ = std::atan2(local.b, local.a) * 180.f / 3.14159265358979f;
    scale_.x = sx;
    // sx is never negative, so a mirroring ends up in y: scale (-2, 3) becomes (2, -3) turned by
    // 180 degrees, which is the same map.
    scale_.y = local.determinant() / (sx == 0 ? 1 : sx);
  }
  const bool now = live() && active_in_hierarchy();
  if (!was && now) engine_->activate_subtree(*this);
  if (was && !now) engine_->deactivate_subtree(*this);
}

// Each name before a slash must be a direct child, but the last name is searched at any depth:
// "a/b" finds b anywhere below a child a.
Object* Object::find_child(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (c->doomed_) continue;
    if (c->name_ == head) {
      if (slash == std::string_view::npos) return c.get();
      // On failure the loop goes on, so another child with the same name gets its turn.
      if (Object* deeper = c->find_child(path.substr(slash + 1))) return deeper;
    }
  }
  // Direct children win over deeper ones; only then are the subtrees searched, in child order.
  if (slash == std::string_view::npos)
    for (auto& c : children_)
      if (!c->doomed_)
        if (Object* deeper = c->find_child(path)) return deeper;
  return nullptr;
}

bool Object::is_descendant_of(const Object& other) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Vec2 Object::parent_rect_size() const {
  const Object* p = parent();
  if (!p) return {0, 0};
  return p->rect_size();
}

Vec2 Object::rect_size() const {
  if (!rect_) return {0, 0};
  const Vec2 ps = parent_rect_size();
  // Anchors 0 to 1 in a parent 400 wide with size_delta -20 give 380; equal anchors give
  // size_delta alone.
  return {(rect_->anchor_max.x - rect_->anchor_min.x) * ps.x + rect_->size_delta.x,
          (rect_->anchor_max.y - rect_->anchor_min.y) * ps.y + rect_->size_delta.y};
}

Rect Object::local_rect() const {
  const Vec2 s = rect_size();
  const Vec2 pv = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
  // The pivot is the local origin: width 100 with pivot 0.5 spans -50 to 50.
  return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

Vec2 Object::anchor_reference() const {
  const Object* p = parent();
  if (!rect_ || !p || !p->rect_) return {0, 0};
  const Vec2 ps = p->rect_size();
  const Vec2 ppv = p->rect_->pivot;
  const Vec2 a{rect_->anchor_min.x + (rect_->anchor_max.x - rect_->anchor_min.x) * rect_->pivot.x,
               rect_->anchor_min.y + (rect_->anchor_max.y - rect_->anchor_min.y) * rect_->pivot.y};
  // Measured from the parent's pivot: in a parent 400 wide with pivot 0.5, both anchors at 1 give
  // x = 200, so position_ counts from the right edge.
  return {(a.x - ppv.x) * ps.x, (a.y - ppv.y) * ps.y};
}

Affine Object::local_matrix() const {
  const Vec2 ref = anchor_reference();
  return Affine::trs({position_.x + ref.x, position_.y + ref.y}, rotation_, {scale_.x, scale_.y});
}

Affine Object::world_matrix() const {
  Affine m = local_matrix();
  // Ancestors multiply on the left, so the object's own transform applies first.
  for (const Object* o = parent(); o; o = o->parent()) m = o->local_matrix() * m;
  return m;
}

Vec3 Object::position() const {
  const Affine m = world_matrix();
  float z = position_.z;
  // Depth simply adds up; scale and rotation do not touch it.
  for (const Object* o = parent(); o; o = o->parent()) z += o->position_.z;
  return {m.tx, m.ty, z};
}

void Object::set_position(Vec3 world) {
  const Affine parent_world = parent() ? parent()->world_matrix() : Affine{};
  const Vec3 now = position();
  // Solve in parent space: the wanted world point minus where the local origin lands now.
  const Affine inv = parent_world.inverse();
  const Vec2 want = inv.apply({world.x, world.y});
  const Vec2 have = inv.apply({now.x, now.y});
  // Adding the difference cancels the anchor offset. Under a parent scaled by 2, a move of 10 in
  // the world adds 5 here.
  position_.x += want.x - have.x;
  position_.y += want.y - have.y;
  position_.z += world.z - now.z;
}

float Object::rotation() const {
  float r = rotation_;
  // The sum is not wrapped: 270 under 180 gives 450.
  for (const Object* o = parent(); o; o = o->parent()) r += o->rotation_;
  return r;
}

Vec2 Object::lossy_scale() const {
  Vec2 s{scale_.x, scale_.y};
  // Multiplies the scales alone and ignores rotation between the levels.
  for (const Object* o = parent(); o; o = o->parent()) s = {s.x * o->scale_.x, s.y * o->scale_.y};
  return s;
}

void Object::attach(std::unique_ptr<Component> c) {
  // Set before created() runs, so the component can already reach its object.
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Otherwise the component is only stored here, without being woken.
  if (live() && active_in_hierarchy() && !engine_->building()) {
    raw->awake_ = true;
    raw->created();
    // created() runs the component's own code, which may have changed these flags, so they are
    // read again and enabled_changed(true) is not sent twice.
    if (raw->enabled_ && !raw->was_active_ && active_in_hierarchy()) {
      raw->was_active_ = true;
      raw->enabled_changed(true);
    }
  }
}

}  // namespace eng
