#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Activity.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class Button;
class Label;
class Object;
class ScrollSnap;
class ScrollView;
class Texture;
struct Sprite;
struct Template;
}  // namespace eng

namespace game {

// The album scene: one page per stored snapshot in a horizontal pager; the shown picture can
// be deleted (after a question) or saved to the phone's gallery.
class MyAlbumManager : public eng::Component, public Activity {
 public:
  static inline MyAlbumManager* instance = nullptr;

  eng::ScrollSnap* ScrollSnap = nullptr;
  const eng::Template* PozaPrefab = nullptr;  // one page; carries an AlbumFotoScript
  std::vector<eng::Object*> Poze;             // the readable pictures of AlbumPaths, in order
  eng::Object* auxContent = nullptr;
  eng::Button* SaveToGalleryBtn = nullptr;
  std::shared_ptr<eng::Sprite> CurrentShownSprite;
  eng::ScrollView* Scroll = nullptr;
  bool isScrollMoving = false;
  eng::Vec3 oldContentPosition{};
  float MovingThreshold = 10;
  // The snapshot frame's confirmation, shown after an export, and its words.
  eng::Animator* PhotoSavedAnim = nullptr;
  eng::Label* PhotoSavedText = nullptr;

  void LoadScene();
  // How a listed picture reads when the album opens.
  enum class Picture { Readable, Missing, Damaged, Unreadable };
  // The album's pages for its list: a page for each readable picture, in list order. A missing
  // or damaged picture leaves the list; one that cannot be read just now (no permission, an
  // I/O error) keeps its line but gets no page. `read` is asked once per listed picture, in
  // list order, with its place in the list.
  struct Pages {
    std::vector<size_t> shown;      // the places in the list of the pictures that get a page
    std::vector<std::string> kept;  // the list afterwards
    std::vector<size_t> dropped, unreadable;
  };
  static Pages PlanPages(const std::vector<std::string>& list, const std::function<Picture(size_t)>& read);
  void SaveToGallery();
  void CaptureScreen(std::shared_ptr<eng::Texture> texture);
  void DeleteFoto(const std::string& path, int index);

  // The album keeps no working state and bursts no particles.
  Exit ExitStep() override { return Exit::Leave; }
  void CoverLifted() override;
  bool BackKey() override;

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void after_every_frame() override;
  void destroyed() override;
  const char* type_name() const override { return "MyAlbumManager"; }

 private:
  void BackToHub();
  void PlaySaved(bool again);
  void TakeNextPicture();
  void AddPage(size_t at, std::unique_ptr<eng::Texture> picture);
  void PagesBuilt();  // the list's last picture taken: what was left out is said and dropped
  // The list as the album opened, how each of its pictures read and why, the next to take.
  std::vector<std::string> listed_;
  std::vector<Picture> read_;
  std::vector<std::string> errors_;
  size_t next_ = 0;
  bool loading_ = false;
  bool back_when_lifted_ = false;
  // The pictures saved to the gallery in this visit (each goes there once), and the one shown.
  std::set<std::string> exported_;
  std::string shown_path_;
};

}  // namespace game
