/*
 * Moves the main camera between a wide view centred on the origin and a close view beside the
 * ring, fading a list of images in step. StartZoomIn() and ZoomOutFnc() only record positions and
 * raise a flag; every_frame() then does the movement and drops the flag after one second. Neither
 * starts while a zoom runs, and isCameraOnZoom decides which direction may come next. The sparkle
 * runs apart from this in its own routine.
 */
#include "photoroom/PhotoroomRingController.h"

#include "photoroom/PhotoShootManager.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Services.h"

namespace game {

namespace {
constexpr float kCharsOpen = 183;
}

void PhotoroomRingController::created() {
  if (!instance) publish(instance);
  if (!mainCamera) mainCamera = engine().main_camera();
}

void PhotoroomRingController::first_frame() { start(Sparkle()); }

eng::Routine PhotoroomRingController::Sparkle() {
  for (;;) {
    co_await wait_seconds(static_cast<float>(engine().random().range(3, 5)));
    // Tested after the wait, so a missing image or too few frames leads back to another wait and
    // not to a loop that never yields.
    if (!Stralucire || Straluciri.size() < 3) continue;
    Stralucire->sprite = Straluciri[0];
    Stralucire->object().set_active(true);
    co_await wait_seconds(0.05f);
    Stralucire->sprite = Straluciri[1];
    co_await wait_seconds(0.05f);
    Stralucire->sprite = Straluciri[2];
    co_await wait_seconds(0.05f);
    Stralucire->object().set_active(false);
  }
}

void PhotoroomRingController::StartZoomIn() {
  if (ZoomIn || ZoomOut || isCameraOnZoom || !mainCamera) return;
  TempTime = 0;
  StartPos = mainCamera->object().position();
  const eng::Vec3 ring = object().position();
  EndPosition = {ring.x + 0.12f, ring.y, ring.z};
  ZoomIn = true;
  // An exact comparison: the buttons are toggled only when they stand at precisely this x, not
  // while they are on their way.
  if (auto* m = PhotoShootManager::instance;
      m && m->CharBtnsAnim && m->CharBtnsAnim->object().local_position().x == kCharsOpen)
    m->ToggleCharBtns();
  // Taps are cut off as the zoom begins; only the last step of the zoom out, Fade(1, true),
  // restores them.
  for (eng::Image* img : FadeObjects)
    if (img) img->raycast_target = false;
}

void PhotoroomRingController::ZoomOutFnc() {
  if (ZoomIn || ZoomOut || !isCameraOnZoom || !mainCamera) return;
  TempTime = 0;
  StartPos = mainCamera->object().position();
  EndPosition = {0, 0, 0};
  ZoomOut = true;
}

void PhotoroomRingController::Fade(float alpha, bool targets) {
  for (eng::Image* img : FadeObjects) {
    if (!img) continue;
    img->color = {1, 1, 1, alpha};
    if (targets) img->raycast_target = true;
  }
}

void PhotoroomRingController::every_frame() {
  if ((!ZoomIn && !ZoomOut) || !mainCamera) return;
  TempTime += engine().delta_time();
  const float t = TempTime;
  eng::Object& cam = mainCamera->object();
  if (ZoomIn) {
    if (t < 1) {
      cam.set_position({EndPosition.x * t, EndPosition.y * t, -10});
      // With the default sizes, t = 0.25 gives 0.25 * 0.6 + 0.75 * 5 = 3.9.
      mainCamera->orthographic_size = t * SmallCameraSize + (1 - t) * NormalCameraSize;
      Fade(1 - t, false);
    } else {
      cam.set_position({EndPosition.x, EndPosition.y, -10});
      mainCamera->orthographic_size = SmallCameraSize;
      Fade(0, false);
      TempTime = 1;
      isCameraOnZoom = true;
      ZoomIn = false;
    }
  } else if (t < 1) {
    cam.set_position({StartPos.x * (1 - t), StartPos.y * (1 - t), -10});
    mainCamera->orthographic_size = t * NormalCameraSize + (1 - t) * SmallCameraSize;
    Fade(t, false);
  } else {
    cam.set_position({0, 0, -10});
    mainCamera->orthographic_size = NormalCameraSize;
    Fade(1, true);
    TempTime = 1;
    isCameraOnZoom = false;
    ZoomOut = false;
  }
}

}  // namespace game
