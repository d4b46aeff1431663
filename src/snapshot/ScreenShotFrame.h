#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BackKeyRules.h"
#include "core/DataManager.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Png.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
class Texture;
struct Sprite;
}  // namespace eng

namespace game {

// The snapshot frame of an activity scene: the "SnapShot" button takes the characters, without
// the interface, into a 600 x 960 picture that the frame then shows with its two ways out:
// into the in-game album, or to the phone's gallery. Owns the album's picture files.
class ScreenShotFrame : public eng::Component {
 public:
  static inline ScreenShotFrame* instance = nullptr;

  std::vector<eng::Object*> GoToHide;                 // switched off during the capture
  eng::Animator* GoToHideSecondaryButtons = nullptr;  // frozen in IdleAnimName during the capture
  std::string IdleAnimName;
  eng::Image* SSimg = nullptr;
  eng::Object* Holder = nullptr;
  eng::Object* GirlsHolder = nullptr;
  int resWidth = 600, resHeight = 960;
  std::shared_ptr<eng::Texture> ss;
  std::shared_ptr<eng::Sprite> ssSprite;
  eng::Button* SaveToAlbumBtn = nullptr;
  eng::Button* SaveToPhoneBtn = nullptr;
  eng::Vec3 PositionToMove{0, 0, 0};
  eng::Animator* PhotoSavedAnim = nullptr;
  std::string PhotoSavedAnimName = "PhotoSaved";
  std::string PhotoSavedIdleAnimName = "PhotoSavedIdle";
  std::string PhotoSavedIdleAnim2Name = "PhotoSavedAgain";
  bool PhotoAnimationFirstState = false;
  int PicCount = DataManager::PicCount;
  // How album pictures are encoded.
  static const eng::PngOptions kAlbumPng;

  void ActivateFrame();
  void GetTexture();
  void SaveForAlbum();
  void SaveToGallery();
  void DeActivateFrame(bool withSound);
  void TakeHiResShot();
  std::string ScreenShotName() const;

  bool IsOpen() const;
  // The back key's turn for the frame: closes it without its sound when it is open in an
  // activity scene; true when it did.
  static bool BackKey();
  // The number the next album picture gets: the counter "AlbumImageCount", but never one that a
  // listed picture already has (a counter lost with the preferences must not overwrite one).
  // Past kLargestAlbumNumber it is the lowest number that no listed picture and no file uses.
  long long NextAlbumNumber() const;
  // The largest number the counter gives: beyond it the names would outgrow what the album
  // list's reader and the counter's preference take.
  static constexpr long long kLargestAlbumNumber = 999'999'999;

  void created() override;
  const char* type_name() const override { return "ScreenShotFrame"; }

 private:
  void PlaySaved();
  BackKeyRules::Rule back_key_;
};

}  // namespace game
