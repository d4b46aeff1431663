#pragma once
#include <string>
#include <vector>

namespace eng {
class Engine;
struct Template;
}  // namespace eng

namespace scenes {

void build_hub(eng::Engine& e);
// The bride's makeup (build index 1).
void build_makeup(eng::Engine& e);
// The bride's, the groom's or the bridesmaid's dress-up (build index 2, 3 or 4).
void build_dressup(eng::Engine& e, int scene);
// The scene shell of an activity that has no content of its own yet: its background, the
// shared buttons that apply to it, particles and the transitions.
void build_activity_shell(eng::Engine& e, int index);
// The pop-up manager with its backdrop and panels, on a canvas of their own above every
// scene, under the manager group's root.
void pop_ups(eng::Object& group);

// The pictures each of them shows as it opens, for the scene table's preload lists.
std::vector<std::string> hub_pictures(eng::Engine& e);
std::vector<std::string> makeup_pictures(eng::Engine& e);
std::vector<std::string> dressup_pictures(eng::Engine& e, int scene);
std::vector<std::string> activity_shell_pictures(eng::Engine& e, int index);
// The long-lived manager group, created once from this template by the hub.
const eng::Template& manager_group();

}  // namespace scenes
