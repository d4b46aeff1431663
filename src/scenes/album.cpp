// The album: the stored snapshots one to a page, each with its delete button, the gallery
// button under them and the delete question over everything.
#include "album/AlbumFotoScript.h"
#include "album/DeletePhotoPanelScript.h"
#include "album/MyAlbumManager.h"
#include "core/DataManager.h"
#include "core/NaviButtonsSound.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Particles.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

// One page: the picture in its frame, the delete button at the frame's lower right.
const Template& page_template() {
  // Static because build_album stores its address in the manager's PozaPrefab, which must stay
  // valid after the builder returns.
  static const Template page{
      "Poza", [](Object& root) {
        root.rect().size_delta = {720, 900};
        Image& photo = picture(root, "AlbumFoto", "", {0, 30}, {420, 672});
        // Neither the photo nor the frame takes pointer hits, which leaves them to the delete
        // button. The frame is added after the photo and so lies over it, reaching 40 units past
        // it at the sides and 39 above and below.
        photo.raycast_target = false;
        picture(root, "AlbumFrame", art::kAlbumFrame, {0, 30}, {500, 750}).raycast_target = false;
        // The frame's lower right corner is at (250, -345); this button covers x 150 to 260 and y
        // -388 to -272, so it sits across that corner.
        Button& del = button(root, "DeleteFoto", art::kDelete, {205, -330}, {110, 116});
        auto& foto = root.add<game::AlbumFotoScript>();
        foto.AlbumFoto = &photo;
        foto.DeleteFoto = &del;
      }};
  return page;
}

game::DeletePhotoPanelScript& delete_panel_step(Object& ui) {
  // The script gets an object of its own beside the backdrop, so it stays active while the
  // backdrop is switched off.
  auto& question = ui.add_child("DeletePhotoPanel").add<game::DeletePhotoPanelScript>();
  Image& bg = backdrop(ui, "DeletePanel", 0.6f);
  // Everything visible hangs under the backdrop, so switching that one object shows or hides the
  // whole question.
  Object& panel = bg.object().add_child("DeleteQuestion");
  panel.rect().size_delta = {540, 372};
  picture(panel, "DeleteBack", art::kPopup, {0, 0}, {540, 372});
  label(panel, "DeleteText", "Delete this picture?", {0, 70}, {440, 90}, 40, {0.62f, 0.22f, 0.36f, 1}, true);
  question.YesBtn = &button(panel, "DeleteYes", art::kYes, {-90, -80}, {110, 116});
  question.NoBtn = &button(panel, "DeleteNo", art::kNo, {90, -80}, {110, 116});
  // The panel ends at 270 to the right and 186 at the top; the button reaches 275 and 192,
  // slightly over the corner.
  question.CloseBtn = &button(panel, "DeleteClose", art::kClose, {235, 150}, {80, 84});
  question.BG = &bg.object();
  question.Panel = &panel;
  bg.object().set_active(false);
  return question;
}

}  // namespace

void build_album(Engine& e) {
  main_camera(e);
  Object& stage = world_canvas(e, "Stage");
  background(stage, art::kBackground[game::kAlbum]);
  auto& album = e.create_object("AlbumManager").add<game::MyAlbumManager>();

  // canvas fills this in, and transitions needs it at the end, so the canvas has to be made first.
  InputReceiver* input = nullptr;
  Object& ui = canvas(e, "Canvas", 0, &input);
  Object& title = picture(ui, "Title", art::kTitlePanel, {0, 565}, {420, 97}).object();
  label(title, "TitleText", "My Album", {0, 6}, {340, 70}, 44, {1, 0.97f, 0.98f, 1}, true);
  button(ui, "Done", art::kDone, {285, 565}, {100, 102});
  // The lookup goes by the name given to the button just above and is dereferenced unchecked, so
  // the two strings must agree.
  pin_to(*ui.find_child("Done"), {1, 1});

  // Both sizes equal the 720 x 900 of a page in page_template; change them together or pages and
  // view no longer match.
  ScrollView& view = ScrollView::create(ui, "AlbumPages", {720, 900}, {720, 900}, false);
  view.object().set_local_position({0, 20, 0});
  auto& pager = view.object().add<ScrollSnap>();
  view.object().add<game::NaviButtonsSound>().Pager = &pager;
  Button& previous = button(ui, "PreviousPage", art::kArrowLeft, {-300, 50}, {84, 88});
  pin_to(previous.object(), {0, 0.5f});
  Button& next = button(ui, "NextPage", art::kArrowRight, {300, 50}, {84, 88});
  pin_to(next.object(), {1, 0.5f});
  // The next button comes first. Both arguments have the same type, so a swap would compile and
  // turn the pages the wrong way.
  pager.set_buttons(&next, &previous);
  Object& aux = ui.add_child("AuxContent");
  Button& gallery = button(ui, "SaveToGalleryBtn", art::kSaveToPhone, {0, -520}, {150, 156});
  pin_to(gallery.object(), {0.5f, 0});
  Object& confirmation = ui.add_child("SavedHolder");
  fill_parent(confirmation);
  const PhotoSaved saved = photo_saved(confirmation, {0, -170}, 440);

  // Added after the pages, buttons and saved message so that it is drawn over them.
  delete_panel_step(ui);

  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  // Positions and sizes are parallel lists, here with one entry each.
  pm.SpawnPositions = {{0, 0}};
  pm.SpawnSizes = {1};

  // The manager was created before the interface, so its references are filled in only now that
  // the widgets exist.
  album.ScrollSnap = &pager;
  album.Scroll = &view;
  album.PozaPrefab = &page_template();
  album.auxContent = &aux;
  album.SaveToGalleryBtn = &gallery;
  album.PhotoSavedAnim = saved.anim;
  album.PhotoSavedText = saved.text;
  gallery_services(e);
  transitions(e, input);
}

// Lists the art that build_album and page_template draw, so a picture added there belongs here
// too. Of the stored paths only those starting with '/' are taken, and the empty test comes first
// because front() on an empty string is undefined. Without a DataManager the list is just the
// fixed art.
std::vector<std::string> album_pictures(Engine&) {
  std::vector<std::string> out{art::kBackground[game::kAlbum],
                               art::kTitlePanel,
                               art::kDone,
                               art::kArrowLeft,
                               art::kArrowRight,
                               art::kSaveToPhone,
                               art::kAlbumFrame,
                               art::kDelete,
                               art::kPopup,
                               art::kYes,
                               art::kNo,
                               art::kClose};
  for (const std::string& p : transition_pictures()) out.push_back(p);
  // The pictures themselves, decoded while the curtain is closed.
  if (game::DataManager::instance)
    for (const std::string& p : game::DataManager::instance->AlbumPaths)
      if (!p.empty() && p.front() == '/') out.push_back(p);
  return out;
}

}  // namespace scenes
