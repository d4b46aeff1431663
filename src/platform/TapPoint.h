#pragma once
#include <optional>
#include <string>

#include "platform/Math.h"

namespace eng {

class Engine;
class Object;

// Where a player taps an object: the centre of what the pointer hits on it (its graphic's
// bounds, else its rectangle), in screen pixels with origin top-left, as the screen shows it.
// Empty when no tap could land there, off the screen or outside the rectangle of an
// ancestor's mask; then *why names the object and says which.
std::optional<Vec2> tap_point(const Engine& engine, const Object& o, std::string* why = nullptr);

}  // namespace eng
