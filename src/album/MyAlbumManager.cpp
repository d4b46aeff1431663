/*
 * Builds the album's pager from the stored list of picture paths, and exports or deletes the shown
 * picture. LoadScene copies the list, every_frame takes one picture at a time through
 * TakeNextPicture and AddPage, and PagesBuilt then deals with those that gave no page. Poze and
 * the pager must stay in step, because the pager's page number is used as an index into Poze.
 * Places in listed_, read_ and errors_ belong to the list as it was at opening and do not shift
 * when a page is deleted, unlike places in Poze.
 */
#include "album/MyAlbumManager.h"

#include <algorithm>
#include <cmath>

#include "album/AlbumFotoScript.h"
#include "album/DeletePhotoPanelScript.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/Texture.h"
#include "snapshot/PhotoSaver.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

// "/a/b.png" gives "b.png"; a path without a slash comes back whole.
std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

AlbumFotoScript* FotoOf(eng::Object* page) { return page ? page->get_in_children<AlbumFotoScript>() : nullptr; }

}  // namespace

void MyAlbumManager::created() {
  if (!instance) publish(instance);
  Open(*this);
  if (SaveToGalleryBtn)
    SaveToGalleryBtn->add_listener([this] {
      const int page = ScrollSnap ? ScrollSnap->current_page() : 0;
      // The range check covers a pager with no pages yet, and FotoOf gives null for a page without
      // the script; either way the tap does nothing.
      AlbumFotoScript* foto = page >= 0 && page < static_cast<int>(Poze.size()) ? FotoOf(Poze[page]) : nullptr;
      if (!foto) return;
      // A second tap on a page already in the gallery says so instead of making a copy.
      if (exported_.count(foto->Path)) {
        PlaySaved(true);
        return;
      }
      CurrentShownSprite = foto->Picture();
      // The export's callback captures nothing and reads the path from this field, so it has to be
      // set before SaveToGallery.
      shown_path_ = foto->Path;
      SaveToGallery();
    });
}

void MyAlbumManager::destroyed() { Close(*this); }

void MyAlbumManager::first_frame() { LoadScene(); }

// Only sorts places, touching no file and no member. For three pictures that read Readable,
// Missing and Unreadable, shown is {0}, dropped is {1}, unreadable is {2}, and kept holds the
// first and third paths.
MyAlbumManager::Pages MyAlbumManager::PlanPages(const std::vector<std::string>& list,
                                                const std::function<Picture(size_t)>& read) {
  Pages out;
  for (size_t i = 0; i < list.size(); ++i) {
    const Picture state = read(i);
    if (state == Picture::Missing || state == Picture::Damaged) {
      out.dropped.push_back(i);
      continue;
    }
    out.kept.push_back(list[i]);
    if (state == Picture::Readable)
      out.shown.push_back(i);
    else
      out.unreadable.push_back(i);
  }
  return out;
}

void MyAlbumManager::LoadScene() {
  DataManager* store = DataManager::instance;
  // Returning here leaves loading_ false, so every_frame has nothing to take.
  if (!store || !PozaPrefab || !ScrollSnap) return;
  listed_ = store->AlbumPaths;
  // Every place starts as Readable and TakeNextPicture overwrites only the failures.
  read_.assign(listed_.size(), Picture::Readable);
  errors_.assign(listed_.size(), "");
  next_ = 0;
  loading_ = true;
  if (listed_.empty()) PagesBuilt();
}

// One picture a frame, in list order, decoded on the resource worker while the curtain was
// closed: the first page shows in the scene's first frame (this runs after LoadScene there),
// and no frame takes more than one picture however long the album is.
void MyAlbumManager::every_frame() {
  if (loading_) TakeNextPicture();
}

void MyAlbumManager::TakeNextPicture() {
  if (next_ < listed_.size()) {
    const size_t at = next_++;
    eng::Resources::PictureFile f = engine().resources().read_picture_file(listed_[at]);
    errors_[at] = std::move(f.error);
    if (f.texture) {
      AddPage(at, std::move(f.texture));
    } else if (!f.unreadable) {
      // No texture although the file itself could be read: the content is at fault, so trying
      // again later would not help and the picture leaves the list.
      read_[at] = Picture::Damaged;
    } else {
      // A file that is there but cannot be read may well be readable at the next opening.
      read_[at] = eng::file_exists(listed_[at]) ? Picture::Unreadable : Picture::Missing;
    }
  }
  // Checked in the same frame as the last picture, so the closing work does not wait for another
  // frame.
  if (next_ == listed_.size()) PagesBuilt();
}

void MyAlbumManager::AddPage(size_t at, std::unique_ptr<eng::Texture> picture) {
  // The page's place is the number of pages so far, not `at`: if the first listed picture is
  // missing, the second becomes "Poza0" with index 0. A page deleted during loading is accounted
  // for in the same way.
  const int i = static_cast<int>(Poze.size());
  eng::Object& page = engine().instantiate(*PozaPrefab, auxContent);
  page.set_name("Poza" + std::to_string(i));
  Poze.push_back(&page);
  ScrollSnap->add_page(page);
  picture->name = FileNameOf(listed_[at]);
  std::shared_ptr<eng::Texture> shared = std::move(picture);
  shared->apply();
  if (AlbumFotoScript* foto = FotoOf(&page))
    foto->InitializeAlbumFoto(eng::Sprite::whole(shared, {0, 0}), listed_[at], i);
  // The baseline is taken again with the first page in, so that a shift caused by adding it does
  // not count as scrolling in after_every_frame.
  if (i == 0 && Scroll && Scroll->content) oldContentPosition = Scroll->content->local_position();
}

void MyAlbumManager::PagesBuilt() {
  loading_ = false;
  DataManager* store = DataManager::instance;
  const std::vector<std::string>& list = listed_;
  const Pages pages = PlanPages(list, [this](size_t i) { return read_[i]; });
  if (Poze.empty() && Scroll && Scroll->content) oldContentPosition = Scroll->content->local_position();

  auto& log = engine().log();
  const auto first = [&](const std::vector<size_t>& of) {
    return FileNameOf(list[of.front()]) + " (" + errors_[of.front()] + ")";
  };
  if (!pages.unreadable.empty()) {
    const size_t n = pages.unreadable.size();
    log.warning((n == 1 ? "The album picture " + first(pages.unreadable) + " cannot be read now; it stays"
                        : std::to_string(n) + " album pictures cannot be read now, the first " +
                              first(pages.unreadable) + "; they stay") +
                " in the album without a page");
  }
  if (!pages.dropped.empty() && store) {
    // From the list as it is now: a page deleted while later pictures were still coming stays gone.
    for (size_t at : pages.dropped) {
      // One line goes per dropped place, so a path listed twice and dropped twice loses both.
      auto listed = std::find(store->AlbumPaths.begin(), store->AlbumPaths.end(), list[at]);
      if (listed != store->AlbumPaths.end()) store->AlbumPaths.erase(listed);
    }
    std::string why;
    // A failed write is only reported. The list in memory stays shortened, unlike in DeleteFoto,
    // which puts the old one back.
    const bool written = store->WriteAlbumList(&why);
    const size_t n = pages.dropped.size();
    log.warning("The album lists " + std::to_string(n) +
                (n == 1 ? " picture that is missing or damaged" : " pictures that are missing or damaged") +
                ", the first " + first(pages.dropped) + "; dropped from the album" +
                (written ? "" : ", though its list cannot be written now (" + why + ")"));
  }
  // A list that was empty from the start stays on this scene; one that had entries but ends
  // without a page goes back to the hub.
  if (!Poze.empty() || list.empty()) return;
  // Nothing left to show: back to the hub, once the scene's entry cover has lifted.
  if (TranzitieScript::ClassicTranzitionIsOn)
    back_when_lifted_ = true;
  else
    BackToHub();
}

void MyAlbumManager::CoverLifted() {
  if (!back_when_lifted_) return;
  // Cleared before leaving, so a later lift of the cover does not load the hub a second time.
  back_when_lifted_ = false;
  BackToHub();
}

void MyAlbumManager::BackToHub() {
  if (LoadSceneManager::instance) LoadSceneManager::instance->LoadScene(kHub, true);
}

void MyAlbumManager::after_every_frame() {
  if (!Scroll || !Scroll->content) return;
  const eng::Vec3 now = Scroll->content->local_position();
  // The distance is measured from the previous frame, not from where the drag began. At the
  // default threshold of 10, going from x 100 to 88 blocks the save button and going to 95 does
  // not. With a single page there is nothing to scroll to, so movement is ignored.
  isScrollMoving = Poze.size() != 1 && std::abs(oldContentPosition.x - now.x) > MovingThreshold;
  oldContentPosition = now;
  if (SaveToGalleryBtn) SaveToGalleryBtn->set_interactable(!isScrollMoving);
}

// Exported on the desktop too, where the gallery is the Pictures folder: a button that did
// nothing would be a dead end there.
void MyAlbumManager::SaveToGallery() {
  if (CurrentShownSprite) CaptureScreen(CurrentShownSprite->texture);
}

void MyAlbumManager::CaptureScreen(std::shared_ptr<eng::Texture> texture) {
  // Save receives only the callback, so the picture has to be in this static before the call.
  PhotoSaver::texture = std::move(texture);
  // Runs only once the picture is in the gallery, inside Save.
  PhotoSaver::Save([] {
    Play("ding");
    // The manager is looked up here instead of being captured, so the callback keeps no pointer to
    // it; without one, only the sound is left to do.
    if (!instance) return;
    // Recorded on success alone, so after a failed export another tap tries again.
    instance->exported_.insert(instance->shown_path_);
    instance->PlaySaved(false);
  });
}

void MyAlbumManager::PlaySaved(bool again) {
  if (PhotoSavedText) PhotoSavedText->text = engine().tr(again ? "Already saved!" : "Saved!");
  if (PhotoSavedAnim) PhotoSavedAnim->play(again ? "PhotoSavedAgain" : "PhotoSaved", 0, 0);
}

// `index` is the page's place in Poze at the time of the call. The steps run from what can be
// undone to what cannot: list, pages, file.
void MyAlbumManager::DeleteFoto(const std::string& path, int index) {
  DataManager* store = DataManager::instance;
  if (!store || index < 0 || index >= static_cast<int>(Poze.size())) return;
  // The list first: a picture the list still names is not deleted.
  const std::vector<std::string> before = store->AlbumPaths;
  auto listed = std::find(store->AlbumPaths.begin(), store->AlbumPaths.end(), path);
  if (listed != store->AlbumPaths.end()) store->AlbumPaths.erase(listed);
  std::string why;
  if (!store->WriteAlbumList(&why)) {
    store->AlbumPaths = before;
    engine().log().error("The picture cannot be deleted: the album list cannot be written (" + why +
                         "); the album is as it was");
    return;
  }
  Play("categorii");
  // Runs before the erase, while j is still the old place: with four pages and index 1, the pages
  // at 2 and 3 are renumbered 1 and 2.
  for (size_t j = static_cast<size_t>(index) + 1; j < Poze.size(); ++j)
    if (AlbumFotoScript* foto = FotoOf(Poze[j])) foto->SetIndex(static_cast<int>(j) - 1);
  Poze.erase(Poze.begin() + index);
  if (eng::Object* removed = ScrollSnap ? ScrollSnap->remove_page(index) : nullptr) removed->destroy();
  auto& folder = engine().data();
  // By now the list no longer names the picture, so a file that stays behind costs space but does
  // not come back as a page.
  if (!folder.remove(FileNameOf(path)))
    engine().log().warning("The deleted album picture's file stays: " + folder.last_error());
  if (Poze.empty()) BackToHub();
}

// True means the key was used up by closing the open question, which keeps the picture.
bool MyAlbumManager::BackKey() {
  DeletePhotoPanelScript* panel = DeletePhotoPanelScript::instance;
  if (!panel || !panel->IsShown()) return false;
  panel->TogglePanel(false);
  return true;
}

}  // namespace game
