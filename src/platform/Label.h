#pragma once
#include <memory>
#include <string>

#include "platform/Graphic.h"

namespace eng {

// Turns text into pictures; the backend provides it (fonts). Without one, labels draw nothing.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // A picture of the text in white (tinted when drawn), lines broken to fit max_width pixels
  // (0: no limit). Null when it cannot.
  virtual std::shared_ptr<Texture> render(const std::string& text, int pixel_size, bool bold, int max_width) = 0;
};

// A text label laid out in its rectangle.
class Label : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  int font_size = 40;  // canvas pixels
  bool bold = false;
  Align align = Align::Center;
  bool wrap = true;

  Label() { raycast_target = false; }
  void draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const override;
  const char* type_name() const override { return "Label"; }


 private:
  mutable std::shared_ptr<Texture> cache_;
  mutable std::string cached_text_;
  mutable int cached_size_ = 0, cached_width_ = 0;
  mutable bool cached_bold_ = false;
};

}  // namespace eng
