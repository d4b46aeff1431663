#pragma once
// Building blocks shared by the scene builders: canvases, pictures, buttons, labels, the
// transition panels, and the pieces every activity's interface is made of (its universal
// bar, item panel and category bar), which the activity makes its own through a callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {
class Animator;
class Button;
class Engine;
class Image;
class InputReceiver;
class Label;
class Object;
class ScrollSnap;
class ScrollView;
}  // namespace eng

namespace game {
class FailureNotice;
class ScreenShotFrame;
class TranzitieScript;
class TutorialManager;
class UndoSteps;
}  // namespace game

namespace scenes {

// A full-screen interface canvas that takes input; `receiver` is its input switch.
eng::Object& canvas(eng::Engine& e, const std::string& name, int sort_order, eng::InputReceiver** receiver = nullptr);

// A canvas in the world, seen through the camera (and in snapshots): 720 x 1280 canvas
// pixels are the 10 world units of the camera's height.
eng::Object& world_canvas(eng::Engine& e, const std::string& name);

// Stretches an interface object over its parent's rectangle.
void fill_parent(eng::Object& o);

// Pins an interface object to a point of its parent's rectangle (0, 0 its lower-left corner,
// 1, 1 its upper-right), where it sits in the 720 x 1280 reference layout: on a narrower
// screen it moves in with that edge or corner. Pinned to the bottom edge, it also keeps above
// the banner (keep_above_banner).
void pin_to(eng::Object& o, eng::Vec2 anchor);

// Raises an interface object on an overlay canvas by the space the banner's black strip keeps
// at the bottom of the screen (AdBanner::StripSpace, turned into canvas pixels, followed every
// frame):
// what sits at the bottom stays in sight and in reach, and stays put as the banner hides and
// shows again.
void keep_above_banner(eng::Object& o);
// For a page too full to rise whole: an object that fills its parent shrinks toward the line
// `top` of the reference layout, so that its lowest part, at `bottom`, rises by the strip's
// space and keeps clear of what is raised under it.
void shrink_above_banner(eng::Object& o, float top, float bottom);
// For a panel wider than a narrow screen leaves it: an object whose content spans `width`
// canvas pixels of the reference layout from its parent's left edge shrinks toward its own
// origin until that fits.
void fit_from_left_edge(eng::Object& o, float width);

// A picture by resource path (a plain `tint` rectangle when the path is empty or missing),
// its pivot at `pos` in the parent's rectangle; size 0 takes the picture's own size.
eng::Image& picture(eng::Object& parent, const std::string& name, const std::string& path, eng::Vec2 pos,
                    eng::Vec2 size = {0, 0}, eng::Color tint = {1, 1, 1, 1});
// A scene's background: its pictures reach past the canvas's sides, so that shapes up to 3 : 4
// (a wide screen, the snapshot's capture) show no bare strip beside it.
eng::Image& background(eng::Object& parent, const std::string& path, const std::string& name = "Background");
// A hidden, non-hit layer of a figure or a hand: painted and paintable pictures cover the whole
// 720 x 1280 canvas untrimmed; trimmed ones are drawn at their size, pivoted at their frame's corner.
eng::Image& figure_layer(eng::Object& frame, const std::string& name, bool whole_canvas);
eng::Button& button(eng::Object& parent, const std::string& name, const std::string& path, eng::Vec2 pos,
                    eng::Vec2 size = {0, 0}, std::function<void()> on_click = {});
eng::Label& label(eng::Object& parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                  int font_size, eng::Color color = {0.33f, 0.2f, 0.3f, 1}, bool bold = false);

// The camera every scene has: "Main Camera", orthographic size 5. Its view, the 720 x 1280 of
// the reference layout, stands whole on the strip's space (in a scene with the category bar, its
// part above the bar's line on the bar, world_above_bar): on a narrower screen or above a kept
// strip it is drawn smaller, centred side to side, with the world around it.
eng::Object& main_camera(eng::Engine& e, eng::Color background = {0.98f, 0.93f, 0.95f, 1});

// The transition panels on a canvas above everything, and the scene's transition component
// wired to them and to the scene canvas's input switch.
game::TranzitieScript& transitions(eng::Engine& e, eng::InputReceiver* scene_input);

// The pictures of the pieces above, for a scene's preload list: the transition panels, the
// universal bar, the item panel, the category bar with its icons, the snapshot frame, the
// tutorial's hand with what it carries.
std::vector<std::string> transition_pictures();
std::vector<std::string> universal_bar_pictures(bool with_shuffle, bool with_undo = false);
std::vector<std::string> item_panel_pictures();
std::vector<std::string> category_bar_pictures(int count, const std::string& icon_folder);
std::vector<std::string> snapshot_frame_pictures();
// The player's painted files of these names in the data folder ("/Makeup0.png"), by absolute
// path: a preload list decodes them ahead with the pictures.
std::vector<std::string> painted_files(eng::Engine& e, const std::vector<std::string>& names);
// The painted faces "/Makeup0.png" ... "/Makeup7.png" (the lashes have none).
std::vector<std::string> painted_face_names();
std::vector<std::string> tutorial_pictures(const std::string& carried);

// A button that wobbles: the animator under it plays "WeddingAlbumWobble".
eng::Animator& wobble(eng::Object& o);

// An activity's universal bar: "Done" and "SnapShot" in the top corners, "Reset" and, when
// asked, "Shuffle" below the snapshot button along the left edge and "Undo" beside the shuffle
// button or at `undo_at` (with the scene's undo steps on it), all under "UniversalButtons", whose animator
// fades them out and in ("UnivButtonFadeOut", "UnivButtonFadeIn") while the camera is zoomed.
struct UniversalBar {
  eng::Object* root = nullptr;
  eng::Button* done = nullptr;
  eng::Button* snapshot = nullptr;
  eng::Button* reset = nullptr;
  eng::Button* shuffle = nullptr;  // none without one
  eng::Button* undo = nullptr;     // none without one
  game::UndoSteps* steps = nullptr;
  eng::Animator* fades = nullptr;
};
inline constexpr eng::Vec2 kUndoBesideShuffle{-170, 335};
UniversalBar universal_bar(eng::Object& ui, bool with_shuffle, bool with_undo = false,
                           eng::Vec2 undo_at = kUndoBesideShuffle);

// The item panel that slides in from the right edge ("SecOn", "SecOff"): a scrolling list
// "ItemList" of `count` item buttons "Item0", "Item1", ... and the "Glow" that marks the
// chosen one behind them. `controller` puts the activity's item bar on the panel, before the
// panel's animator.
struct ItemPanel {
  eng::Object* panel = nullptr;
  eng::ScrollView* list = nullptr;
  eng::Object* glow = nullptr;
  std::vector<eng::Button*> items;
  eng::Animator* slide = nullptr;
};
ItemPanel item_panel(eng::Object& ui, int count, const std::function<void(eng::Object& panel)>& controller);

// The world the camera shows keeps clear of the category bar: its part above the line `floor`
// of the reference layout (canvas pixels from its bottom) stays whole on the screen above the
// bar's top, wherever the bar rises to, and what lies lower shows behind the bar. The category
// bar sets its own top as the line; a scene whose world reaches lower sets a lower line after it.
void world_above_bar(eng::Engine& e, float floor);

// The category bar along the bottom: `count` buttons "Category1", "Category2", ... four to a
// page of the pager "Categories", their icons `icon_folder` + "/Categories/" + (number - 1),
// and the arrows that turn the pages with the page-turn sound, at the screen's edges (the pager
// shrinks to fit between them on a narrow screen). `each` makes a button the activity's as it is made.
struct CategoryBar {
  eng::ScrollSnap* pager = nullptr;
  std::vector<eng::Button*> buttons;
};
CategoryBar category_bar(eng::Object& ui, int count, const std::string& icon_folder,
                         const std::function<void(eng::Button& button, int number)>& each);
// The same bar with a picture of its own for each button, numbered from `first_number`.
CategoryBar category_bar(eng::Object& ui, const std::vector<std::string>& icons, int first_number,
                         const std::function<void(eng::Button& button, int number)>& each);

// A dimmed cover over the whole screen that takes every press, so nothing under it reacts.
eng::Image& backdrop(eng::Object& parent, const std::string& name, float alpha);

// The confirmation that a picture is saved: the ribbon "PhotoSaved", `width` canvas pixels wide
// at `pos` in `holder`, with its words "SavedText" ("Saved!"), which the animator put on
// `holder` pops up and takes away again ("PhotoSaved", and "PhotoSavedAgain" for a repeat;
// "PhotoSavedIdle" hides it). The snapshot frame and the album show the same one.
struct PhotoSaved {
  eng::Animator* anim = nullptr;
  eng::Label* text = nullptr;
};
PhotoSaved photo_saved(eng::Object& holder, eng::Vec2 pos, float width);

// The snapshot frame of an activity scene (1 to 7), on a canvas over the interface: the
// overlay "SnapShotFrame" with the captured picture, "SaveToAlbumBtn", "SaveToPhoneBtn",
// "CloseFrame" and the "PhotoSaved" confirmation. `characters` is what the frame hides while it
// shows the picture (none: nothing is hidden). Brings the gallery services along.
game::ScreenShotFrame& snapshot_frame(eng::Engine& e, eng::Object* characters);

// What exporting to the photo gallery needs in a scene: the one photo saver (made by the first
// scene that needs it; it stays for the run) and the permission notice "PermissionPanel" with
// "PermissionYes" and "PermissionNo".
void gallery_services(eng::Engine& e);

// The notice that tells the player of a failure (a picture or her work not saved, a link that
// did not open, photos not allowed), on a canvas of its own above the transitions and below
// the ads that takes no input, so the game under it goes on: the ribbon "FailureNotice" with
// its words "NoticeText", hidden until a failure is raised. Part of the manager group.
game::FailureNotice& failure_notice(eng::Object& group);

// What a first-visit lesson shows: the pointing hand carries `carried` (a picture of the item
// to drag, `carried_size` canvas pixels) from `from` to `to`, once every loop of the animator
// state `state`. Both are points of the reference layout from the screen's centre. `from` is
// on the interface and moves with the screen's edge or centre as the object under it does
// (`from_anchor_x`: 0.5 the centre, 1 the right edge, as pin_to); `to` is a point of the world,
// and the hand goes where the camera shows it.
struct TutorialLesson {
  std::string state;
  std::string carried;
  eng::Vec2 carried_size;
  eng::Vec2 from, to;
  float from_anchor_x = 0.5f;
};
// The lesson's length; its end is counted by the tutorial.
inline constexpr float kTutorialLoop = 3;

// The tutorial overlay, last on the interface canvas `ui`: the dimming "BlackFade" that takes
// every press, "InactiveParent" where the lifted controls sit above it, and "Tutorial" (shown
// while the tutorial runs) with the pointing hand and "CloseAnimationBtn". Its animator plays
// "TutorialBlackFade", "TutorialOff" and the lesson. The scene fills in what is lifted and
// switched off.
game::TutorialManager& tutorial_overlay(eng::Object& ui, const TutorialLesson& lesson);

}  // namespace scenes
