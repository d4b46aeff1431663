#include "platform/Layout.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {

void FitWidth::fit() {
  Object& o = object();
  if (!o.parent()) return;
  engine().object_to_pixels(o);  // lays out the canvas, so the parent has this screen's width
  const float room = o.parent()->rect_size().x - 2 * margin, width = o.rect_size().x;
  const float k = room > 0 && width > 0 ? std::min(1.f, room / width) : 1.f;
  const Vec3 s = o.local_scale();
  if (s.x != k || s.y != k) o.set_local_scale({k, k, s.z});
}

}  // namespace eng
