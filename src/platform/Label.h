#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphic.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

// One word of laid-out text: its bytes [begin, end) in the source string, its line, and its
// box in picture pixels from the picture's lower-left corner (full line height).
struct TextWord {
  size_t begin = 0, end = 0;
  int line = 0;
  Rect box;
};

// Text drawn into a picture, with where each word landed (links need the geometry).
struct TextLayout {
  std::shared_ptr<Texture> picture;  // white on transparent; null when nothing could be drawn
  std::vector<TextWord> words;       // in text order
  int line_height = 0;
  int line_count = 0;
};

// Turns text into pictures; the backend provides it (fonts). Without one, labels draw nothing.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // Lines break at spaces to fit max_width pixels (0: no limit) and at '\n'; a word wider
  // than the limit breaks between letters. Each line is aligned within the picture's width.
  virtual TextLayout layout(const std::string& text, int pixel_size, bool bold, int max_width, TextAlign align) = 0;
  // Only the picture.
  std::shared_ptr<Texture> render(const std::string& text, int pixel_size, bool bold, int max_width) {
    return layout(text, pixel_size, bold, max_width, TextAlign::Center).picture;
  }
};

// A text label laid out in its rectangle.
class Label : public Graphic {
 public:
  using Align = TextAlign;
  std::string text;
  int font_size = 40;  // canvas pixels
  bool bold = false;
  Align align = Align::Center;
  bool wrap = true;
  // A text too big for its rectangle (too many lines for its height, a word wider than its
  // width, or a line wider than it when not wrapped) is drawn smaller until it fits; a label
  // whose rectangle grows with its text turns this off.
  bool shrink_to_fit = true;

  Label() { raycast_target = false; }
  void draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const override;
  // The height of its text laid out in its rectangle's width at the size the screen shows it,
  // in local units; 0 without text or a rasterizer. A column of texts is stacked by it.
  float text_height() const;
  const char* type_name() const override { return "Label"; }
  // The layout of the last draw (what the player sees), or one at the canvas's own scale,
  // with where its picture sits in local space and the scale it was drawn at.
  const TextLayout* current_layout(Rect& placed, float& scale) const;
  // Whether a layout of `shown` fits a box of that many pixels: its lines within the height,
  // no word broken between letters, and, unwrapped, within the width.
  static bool fits(const TextLayout& layout, const std::string& shown, float box_w, float box_h, bool wrapped);
  // The font size in pixels the text was last laid out at (smaller than asked where it shrank).
  int shown_pixel_size() const { return cached_ ? cached_fitted_ : 0; }

  // The text as drawn (a link text's without its markup).
  const std::string& drawn_text() const { return shown_text(); }

 protected:
  // The layout for the text shown at this screen scale (screen pixels per local unit),
  // cached, and where its picture sits in local space. Null without text or a rasterizer.
  const TextLayout* layout_at(float scale, Rect& placed) const;
  // The text handed to the rasterizer (a link text shows its text without the markup).
  virtual const std::string& shown_text() const { return text; }

 private:
  mutable TextLayout cache_;
  mutable bool cached_ = false;
  mutable std::string cached_text_;
  mutable int cached_size_ = 0, cached_width_ = 0;
  mutable bool cached_bold_ = false;
  mutable Align cached_align_ = Align::Center;
  mutable bool cached_shrink_ = true;
  mutable int cached_height_ = 0, cached_fitted_ = 0;
};

}  // namespace eng
