#pragma once
#include <memory>
#include <vector>

#include "core/Activity.h"
#include "core/Catalogue.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Math.h"

namespace eng {
class Button;
class Image;
class Object;
struct Sprite;
}  // namespace eng

namespace game {

// Owns the ring designer: copies the saved ring out of the save store, draws it from the ring
// catalogue, keeps the working copy while the player edits it (band, big stone, small stones),
// shuffles and resets it, and hands it back when the player leaves. It is the open activity of
// its scene.
class RingManager : public eng::Component, public Activity {
 public:
  static inline RingManager* instance = nullptr;
  // The open category: 1 shape, 2 colour, 3 big stone, 4 small stones; -1 none.
  static inline int MainIndex = -1;
  // The chosen item of the open category, 1 to 8; 0 none.
  static inline int SecondaryIndex = 0;

  eng::Image* RingBase = nullptr;
  eng::Image* RingTop = nullptr;
  eng::Image* RingStoneBig = nullptr;
  eng::Object* RingStoneSmallParent = nullptr;  // its local space is the stones' space
  std::shared_ptr<const _data_ring_string> RingData;
  int RingColorLS = 0, RingShapeLS = 0, RingStoneBigLS = 0;
  std::vector<eng::Vec3> RingStoneSmallLS;            // x, y in the stone layer; z the kind
  std::vector<eng::Vec2> RingStoneSmallParametersLS;  // scale, rotation in degrees
  eng::Template SmallStonePrefab;                     // an image with a SmallStoneScript
  eng::Object* TrashCan = nullptr;
  eng::Vec2 AddedDirection;
  float AmountToCorrectDirection = 0.5f;
  eng::Button* Reset = nullptr;

  // The saved ring's pictures, mended as LoadSave mends it: the band (with its back when
  // asked), the big stone and each small stone's, for the preload lists of the scenes that
  // show it.
  static std::vector<std::string> SavedPictures(const _data_ring_string* ring, bool with_back);

  void LoadSave();
  void LoadScene(bool WithSmallStones);
  void VerifyForReset();
  void Shuffle();
  void ResetScene();
  void SaveScene();
  // The placement test in stone-layer units; a refusal below or above the band proposes the
  // correction step in AddedDirection.
  bool verifyPosition(float x, float y);
  // A new stone at (x, y) of kind z, or null when the place is refused.
  eng::Object* AddSmallStone(eng::Vec3 NewStone);

  // The band's picture for a colour and a shape, both 0 to 8.
  void ShowBand(int index);
  // The big stone n (1 to 8), or none for 0.
  void ShowBigStone(int n);
  std::shared_ptr<eng::Sprite> SmallStoneSprite(int kind) const;
  // The stone objects under the stone layer, in index order.
  std::vector<eng::Object*> Stones() const;

  // Around a change of the small stones, a step for the Undo button: the first Begin keeps the
  // stones as they are, the End that closes it records them when they have changed, so a held
  // move with the tap its release makes is one step.
  void BeginStoneStep();
  void EndStoneStep();

  // The activity: the ring is saved on the way out and before the store writes on pause.
  void Save() override { SaveScene(); }
  // The item panel is sliding in or out.
  bool ButtonsBusy() const override;

  void created() override;
  void destroyed() override;
  const char* type_name() const override { return "RingManager"; }

 private:
  struct StonesState {
    std::vector<eng::Vec3> positions;
    std::vector<eng::Vec2> parameters;
    int current = -1;  // the stone the options showed, or -1
  };
  StonesState StonesNow() const;
  // The stones of `state`, made again, with the options on the stone they showed.
  void PutStonesBack(const StonesState& state);
  int stone_step_depth_ = 0;
  StonesState stone_step_before_;
  eng::Routine AnimateReset();
  eng::Object& MakeStone(eng::Vec3 position, eng::Vec2 parameters, int index);
};

}  // namespace game
