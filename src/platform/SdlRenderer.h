#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Render.h"
#include "platform/SoftPixels.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

// Draws draw lists with SDL's 2D renderer (SDL_RenderGeometry, so any affine sprite is exact):
// into a window, or with the software renderer into memory for headless frames and captures.
class SdlRenderer : public Renderer {
 public:
  // A software renderer drawing into memory; needs no display.
  static std::unique_ptr<SdlRenderer> create_in_memory(int width, int height, std::string* error = nullptr);
  // A renderer for a window; `software` picks SDL's software renderer.
  static std::unique_ptr<SdlRenderer> create_for_window(SDL_Window* window, bool software,
                                                        std::string* error = nullptr);
  ~SdlRenderer() override;

  const char* name() const override { return name_.c_str(); }
  void draw(const DrawList& list, int width, int height) override;
  std::unique_ptr<Texture> draw_to_texture(const DrawList& list, int width, int height) override;
  void upload(Texture& texture) override;
  // The pixels of the last frame drawn (row 0 at the bottom). Null when it cannot.
  std::unique_ptr<Texture> read_frame();
  void present();
  int presents() const { return presents_; }  // frames that reached the window
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SdlRenderer() = default;
  void draw_items(const DrawList& list, int width, int height);
  bool copy_upright(const DrawItem& item, TextureHandle& handle);
  bool fill_upright(const DrawItem& item);
  bool resize_memory(int width, int height);
  SDL_Surface* fill_target();
  void clip_to_item();  // SDL's clip rectangle on the item's shown pixels

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // memory target, when drawing into memory
  SDL_Window* window_ = nullptr;
  bool software_ = true;  // SDL's software renderer (in memory always), known once made
  std::string name_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  void take_back_held();  // before the SDL renderer, and its copies, go
  // The handles whose copy is their picture's only one.
  std::shared_ptr<std::unordered_set<TextureHandle*>> held_ = std::make_shared<std::unordered_set<TextureHandle*>>();
  int width_ = 0, height_ = 0;
  int target_w_ = 0, target_h_ = 0;     // of the drawing under way
  bool offscreen_ = false;              // drawing a capture
  SDL_Surface* fill_target_ = nullptr;  // of the drawing under way, see fill_target
  PixelBox fill_viewport_;              // the viewport on it
  PixelBox shown_;                      // the pixels the item under way may touch
  SDL_Texture* capture_target_ = nullptr;
  int capture_w_ = 0, capture_h_ = 0;
  std::vector<unsigned> scratch_;  // read-back pixels, kept between frames
  int presents_ = 0;
};

}  // namespace eng
