#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {
class Engine;
class Object;
struct Template;
}  // namespace eng

namespace scenes {

void build_hub(eng::Engine& e);
// Which category and item buttons a brush scene gets: its own, or the colour-state set, which
// ships in neither and is tried on the real scenes.
enum class ButtonSet { Shipped, ColourState };
// The bride's makeup (build index 1).
void build_makeup(eng::Engine& e, ButtonSet set = ButtonSet::Shipped);
// The nail salon (build index 5).
void build_nails(eng::Engine& e, ButtonSet set = ButtonSet::Shipped);
// The bride's, the groom's or the bridesmaid's dress-up (build index 2, 3 or 4).
void build_dressup(eng::Engine& e, int scene);
// The ring designer (build index 6).
void build_ring(eng::Engine& e);
// The photo room (build index 7).
void build_photoroom(eng::Engine& e);
// The pop-up manager with its backdrop and panels, on a canvas of their own above every
// scene, under the manager group's root.
void pop_ups(eng::Object& group);
std::vector<std::string> pop_up_pictures();

// What the assets' layout file ("Layout.json") says of the dress-up figure of the catalogue
// record `record` with `slots` category slots: the items of a slot that hide the shoes, and the
// burst places (frame pixels and size) of the slots that have one per item. A part that is
// damaged reads as nothing, its error saying why.
struct FigureLayout {
  std::map<int, std::vector<int>> covers_shoes;
  std::string covers_error;
  std::map<int, std::vector<eng::Vec3>> burst_places;
  std::string places_error;
};
FigureLayout read_figure_layout(std::string_view text, const std::string& record, int slots);

// The pictures each of them shows as it opens, for the scene table's preload lists.
std::vector<std::string> hub_pictures(eng::Engine& e);
std::vector<std::string> makeup_pictures(eng::Engine& e);
std::vector<std::string> dressup_pictures(eng::Engine& e, int scene);
std::vector<std::string> nails_pictures(eng::Engine& e);
std::vector<std::string> ring_pictures(eng::Engine& e);
std::vector<std::string> photoroom_pictures(eng::Engine& e);
std::vector<std::string> album_pictures(eng::Engine& e);

// The album (build index 8).
void build_album(eng::Engine& e);
// The long-lived manager group, created once from this template by the hub.
const eng::Template& manager_group();

}  // namespace scenes
