#pragma once
// Building blocks shared by the scene builders: canvases, pictures, buttons, labels, the
// transition panels and the shared buttons every scene carries.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace eng {
class Animator;
class Button;
class Engine;
class Image;
class InputReceiver;
class Label;
class Object;
}  // namespace eng

namespace game {
class TranzitieScript;
}

namespace scenes {

// A full-screen interface canvas that takes input; `receiver` is its input switch.
eng::Object& canvas(eng::Engine& e, const std::string& name, int sort_order, eng::InputReceiver** receiver = nullptr);

// A canvas in the world, seen through the camera (and in snapshots): 720 x 1280 canvas
// pixels are the 10 world units of the camera's height.
eng::Object& world_canvas(eng::Engine& e, const std::string& name);

// Stretches an interface object over its parent's rectangle.
void fill_parent(eng::Object& o);

// A picture by resource path (a plain `tint` rectangle when the path is empty or missing),
// its pivot at `pos` in the parent's rectangle; size 0 takes the picture's own size.
eng::Image& picture(eng::Object& parent, const std::string& name, const std::string& path, eng::Vec2 pos,
                    eng::Vec2 size = {0, 0}, eng::Color tint = {1, 1, 1, 1});
eng::Button& button(eng::Object& parent, const std::string& name, const std::string& path, eng::Vec2 pos,
                    eng::Vec2 size = {0, 0}, std::function<void()> on_click = {});
eng::Label& label(eng::Object& parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                  int font_size, eng::Color color = {0.33f, 0.2f, 0.3f, 1}, bool bold = false);

// The camera every scene has: "Main Camera", orthographic size 5.
eng::Object& main_camera(eng::Engine& e, eng::Color background = {0.98f, 0.93f, 0.95f, 1});

// The transition panels on a canvas above everything, and the scene's transition component
// wired to them and to the scene canvas's input switch.
game::TranzitieScript& transitions(eng::Engine& e, eng::InputReceiver* scene_input);

// A button that wobbles: the animator under it plays "WeddingAlbumWobble".
eng::Animator& wobble(eng::Object& o);

}  // namespace scenes
