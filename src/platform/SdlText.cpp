/*
 * Turns UTF-8 text into a white picture whose alpha holds the glyph coverage, plus a box for each
 * word. The factory keeps the candidate families whose regular file exists, drops leading ones
 * that do not open and hands the rest to the rasterizer. There, layout() picks a font, breaks the
 * text into lines, measures them to size the picture and then blits line by line. Fonts are opened
 * on first use and stay in a map until the destructor. TTF_Init in the factory is paired with a
 * TTF_Quit, either on its failure path or in the destructor.
 */
#include "platform/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/Log.h"

namespace eng {
namespace {

// The error_code overload reports trouble by returning false, so a bad path does not throw.
bool file_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The code point starting at byte i, and the byte after it. Bad bytes count as one letter.
std::pair<Uint32, size_t> decode_utf8(const std::string& s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  Uint32 cp = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : b;
  size_t j = i + 1;
  // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9. A
  // cut or broken sequence stops at the first byte that does not belong, but the returned index is
  // past i in every case, so loops over the text move on.
  for (; extra > 0 && j < s.size(); --extra, ++j) {
    const auto c = static_cast<unsigned char>(s[j]);
    if ((c & 0xC0) != 0x80) break;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  return {cp, j};
}

struct Line {
  size_t begin = 0, end = 0;  // bytes, spaces trimmed
  // Byte ranges [begin, end) into the whole text, not into the line; a blank line has none.
  std::vector<std::pair<size_t, size_t>> words;
};

class SdlTextRasterizer final : public TextRasterizer {
 public:
  SdlTextRasterizer(Log& log, std::vector<FontFiles> families) : log_(log), families_(std::move(families)) {}
  ~SdlTextRasterizer() override {
    // Fonts have to be closed before TTF_Quit. Failed opens sit in the map as null.
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    TTF_Quit();
  }

  TextLayout layout(const std::string& text, int pixel_size, bool bold, int max_width, TextAlign align) override {
    TextLayout out;
    if (text.empty() || pixel_size <= 0) return out;
    TTF_Font* font = font_for(text, pixel_size, bold);
    if (!font) return out;
    const std::vector<Line> lines = break_lines(font, text, max_width);
    const int skip = std::max(1, TTF_FontLineSkip(font));
    std::vector<int> widths;
    int picture_w = 1;
    // The widest line sets the picture's width, so every line is measured before the first is
    // placed.
    for (const Line& l : lines) {
      widths.push_back(width_of(font, text.substr(l.begin, l.end - l.begin)));
      picture_w = std::max(picture_w, widths.back());
    }
    const int picture_h = std::max(1, skip * static_cast<int>(lines.size()));
    auto picture = std::make_shared<Texture>(picture_w, picture_h, Color32{255, 255, 255, 0});
    picture->name = "text";
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& l = lines[li];
      // The slack is taken from the widest line, not from max_width: in a picture 100 wide, a line
      // of 60 starts at 0 for left, 40 for right and 20 for centre.
      const int offset = align == TextAlign::Left    ? 0
                         : align == TextAlign::Right ? picture_w - widths[li]
                                                     : (picture_w - widths[li]) / 2;
      const int top = static_cast<int>(li) * skip;  // rows from the picture's top
      if (l.end > l.begin) blit_line(font, text.substr(l.begin, l.end - l.begin), *picture, offset, top);
      for (auto [wb, we] : l.words) {
        // Both edges are measured as prefixes of the line, so the spaces before the word count
        // towards its position.
        const int x0 = width_of(font, text.substr(l.begin, wb - l.begin));
        const int x1 = width_of(font, text.substr(l.begin, we - l.begin));
        TextWord w;
        w.begin = wb;
        w.end = we;
        w.line = static_cast<int>(li);
        // Boxes count y from the picture's bottom while lines count from the top: with three lines
        // of 20, the first has y = 60 - 0 - 20 = 40 and the last has y = 0.
        w.box = {static_cast<float>(offset + x0), static_cast<float>(picture_h - top - skip),
                 static_cast<float>(std::max(1, x1 - x0)), static_cast<float>(skip)};
        out.words.push_back(w);
      }
    }
    picture->apply();
    out.picture = std::move(picture);
    out.line_height = skip;
    out.line_count = static_cast<int>(lines.size());
    return out;
  }

 private:
  // The first family that has every letter of the text, else the first one.
  TTF_Font* font_for(const std::string& text, int px, bool bold) {
    TTF_Font* first = nullptr;
    for (size_t f = 0; f < families_.size(); ++f) {
      TTF_Font* font = open(f, px, bold);
      if (!font) continue;
      if (!first) first = font;
      // The last family is taken without checking its letters, so the fallback below is reached
      // only when that one does not open.
      if (f + 1 == families_.size() || has_all_letters(font, text)) return font;
    }
    return first;
  }

  static bool has_all_letters(TTF_Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
      auto [cp, next] = decode_utf8(text, i);
      i = next;
      // Spaces and control characters such as line breaks need no glyph and do not rule a font
      // out.
      if (cp > 0x20 && !TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
  }

  TTF_Font* open(size_t family, int px, bool bold) {
    const auto key = std::make_tuple(family, px, bold);
    // A null entry is a font that failed to open; finding it here avoids another try and another
    // warning.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const FontFiles& files = families_[family];
    const bool own_bold = bold && file_exists(files.bold);
    const std::string& path = own_bold ? files.bold : files.regular;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (!font) {
      log_.warning("Cannot open the font " + path + ": " + TTF_GetError());
    } else {
      if (bold && !own_bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = font;
    return font;
  }

  static int width_of(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  // Greedy breaking at spaces; a word too long for a line of its own breaks between letters.
  static std::vector<Line> break_lines(TTF_Font* font, const std::string& text, int max_width) {
    std::vector<Line> lines;
    size_t para = 0;
    // The <= lets a text ending in a line break produce a last blank line: for "a\n" the second
    // round starts at 2, the text's size.
    while (para <= text.size()) {
      size_t para_end = text.find('\n', para);
      if (para_end == std::string::npos) para_end = text.size();
      Line line;
      bool open = false;
      size_t i = para;
      while (i < para_end) {
        while (i < para_end && (text[i] == ' ' || text[i] == '\r' || text[i] == '\t')) ++i;
        if (i >= para_end) break;
        size_t j = i;
        while (j < para_end && text[j] != ' ' && text[j] != '\r' && text[j] != '\t') ++j;
        if (!open) {
          line = Line{i, i, {}};
          open = true;
        }
        // Measured from the line's start, so the gaps between words count too. A max_width of zero
        // or less turns wrapping off.
        const bool fits = max_width <= 0 || width_of(font, text.substr(line.begin, j - line.begin)) <= max_width;
        if (fits) {
          line.words.push_back({i, j});
          line.end = j;
          i = j;
          continue;
        }
        // i stays on the word, so the next round tries it again on the empty line, where it either
        // fits or is cut.
        if (!line.words.empty()) {  // the word starts the next line
          lines.push_back(line);
          line = Line{i, i, {}};
          continue;
        }
        // Alone and still too wide: take as many letters as fit (at least one).
        size_t cut = i;
        // With letters 20 wide and max_width 50, "abcde" gives "ab", "cd" and "e", each recorded
        // as a word of its own. The cut > i test guarantees one letter per line, without which a
        // very narrow width would loop forever.
        while (cut < j) {
          const size_t next = decode_utf8(text, cut).second;
          if (cut > i && width_of(font, text.substr(i, next - i)) > max_width) break;
          cut = next;
        }
        line.words.push_back({i, cut});
        line.end = cut;
        lines.push_back(line);
        open = false;
        i = cut;
      }
      // After a cut, line still holds the words already pushed, so a paragraph that ends there
      // gets no extra blank line. A paragraph without words gets one, which keeps its height in
      // the layout.
      if (open || line.words.empty()) {
        if (!open) line = Line{para_end, para_end, {}};
        lines.push_back(line);
      }
      para = para_end + 1;
    }
    return lines;
  }

  // Copies the line's coverage into the picture (white, alpha = coverage), rows from the top.
  static void blit_line(TTF_Font* font, const std::string& s, Texture& picture, int x0, int top) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, s.c_str(), white);
    if (!rendered) return;
    // A fixed format puts alpha in the top eight bits of each Uint32, which the shift below relies
    // on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;
    SDL_LockSurface(surface);
    const int skip = std::max(1, TTF_FontLineSkip(font));
    // Rows beyond the line skip are dropped so that a line stays within its own band of the
    // picture.
    const int rows = std::min(surface->h, skip);
    for (int y = 0; y < rows; ++y) {
      // Texture rows run from the bottom: in a picture 60 high, row 0 of the line at top 20 lands
      // on 59 - 20 = 39.
      const int py = picture.height() - 1 - (top + y);
      if (py < 0 || py >= picture.height()) continue;
      const auto* src =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      Color32* dst = picture.row(py);
      for (int x = 0; x < surface->w; ++x) {
        const int px = x0 + x;
        if (px < 0 || px >= picture.width()) continue;
        const auto a = static_cast<std::uint8_t>(src[x] >> 24);
        if (a > dst[px].a) dst[px].a = a;
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }

  Log& log_;
  std::vector<FontFiles> families_;
  std::map<std::tuple<size_t, int, bool>, TTF_Font*> fonts_;
};

}  // namespace

std::vector<FontFiles> default_font_files() {
  // A rounded, friendly face for the game, and DejaVu for every letter it lacks.
  return {
      {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
       "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
      {"/usr/share/fonts/truetype/freefont/FreeSans.ttf", "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"},
      {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
       "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
  };
}

std::unique_ptr<TextRasterizer> create_sdl_text_rasterizer(Log& log) {
  return create_sdl_text_rasterizer(log, default_font_files());
}

std::unique_ptr<TextRasterizer> create_sdl_text_rasterizer(Log& log, const std::vector<FontFiles>& candidates) {
  std::vector<FontFiles> found;
  for (const FontFiles& f : candidates)
    if (file_exists(f.regular)) found.push_back(f);
  // Checked before TTF_Init, so this return has nothing to undo.
  if (found.empty()) {
    log.warning("No font found; text will not be drawn");
    return nullptr;
  }
  if (TTF_Init() != 0) {
    log.warning(std::string("Text drawing is not available: ") + TTF_GetError());
    return nullptr;
  }
  // A file that exists but does not open is as good as missing.
  TTF_Font* probe = TTF_OpenFont(found.front().regular.c_str(), 16);
  // Stops at the first family that opens, leaving it at the front. Those behind it are not tried
  // here; open() deals with them when a text needs them.
  while (!probe && !found.empty()) {
    log.warning("Cannot open the font " + found.front().regular + ": " + TTF_GetError());
    found.erase(found.begin());
    if (!found.empty()) probe = TTF_OpenFont(found.front().regular.c_str(), 16);
  }
  if (!probe) {
    log.warning("No font could be opened; text will not be drawn");
    // No rasterizer exists to do this in its destructor.
    TTF_Quit();
    return nullptr;
  }
  TTF_CloseFont(probe);
  log.info("Text font: " + std::filesystem::path(found.front().regular).filename().string());
  return std::make_unique<SdlTextRasterizer>(log, std::move(found));
}

}  // namespace eng
