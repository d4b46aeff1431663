#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Camera;
class Image;
struct Sprite;
}  // namespace eng

namespace game {

// The ring in the photo room: it sparkles now and then, and a tap on it zooms the camera onto
// it over one second (the interface fades away meanwhile); the exit zooms back out.
class PhotoroomRingController : public eng::Component {
 public:
  static inline PhotoroomRingController* instance = nullptr;

  std::vector<std::shared_ptr<eng::Sprite>> Straluciri;  // the sparkle's three frames
  eng::Image* Stralucire = nullptr;
  eng::Camera* mainCamera = nullptr;
  bool isCameraOnZoom = false;
  bool ZoomIn = false, ZoomOut = false;
  eng::Vec3 StartPos, EndPosition;
  float NormalCameraSize = 5;
  float SmallCameraSize = 0.6f;
  float TempTime = 0;
  std::vector<eng::Image*> FadeObjects;

  void ZoomOutFnc();
  void StartZoomIn();

  unsigned pointer_events() const override { return eng::kPointerDown; }
  void pointer_down(eng::PointerEvent&) override { StartZoomIn(); }
  void created() override;
  void first_frame() override;
  void every_frame() override;
  const char* type_name() const override { return "PhotoroomRingController"; }

 private:
  eng::Routine Sparkle();
  void Fade(float alpha, bool targets);
};

}  // namespace game
