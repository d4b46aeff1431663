/*
 * Turns marked-up text into plain text plus link ranges, and uses those ranges to colour,
 * underline and hit-test the words. The parse result is kept until the text changes; the
 * rasterizer then lays out the plain text, and runs() joins the layout's words to the links by
 * byte position. Drawing and clicking both go through runs(), so they agree on where a link lies.
 */
#include "platform/LinkText.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {

// For example, a <link="x">b c</link> gives the plain text "a b c" and link x over bytes [2, 5).
void LinkText::parse(const std::string& s, std::string& plain, std::vector<Link>& links) {
  plain.clear();
  links.clear();
  static const std::string open = "<link=", close = "</link>";
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, open.size(), open) != 0) {
      plain += s[i++];
      continue;
    }
    size_t j = i + open.size();
    const char quote = j < s.size() && (s[j] == '"' || s[j] == '\'') ? s[j] : 0;
    if (quote) ++j;
    // A quoted identifier ends at the same quote mark, so it may contain '>'; an unquoted one ends
    // at the first '>'.
    const size_t id_end = quote ? s.find(quote, j) : s.find('>', j);
    const size_t tag_end = id_end == std::string::npos ? std::string::npos : s.find('>', id_end);
    if (tag_end == std::string::npos) {  // not a tag after all
      // Only one character is taken as text; the scan goes on right behind it, so a later real tag
      // is still found.
      plain += s[i++];
      continue;
    }
    Link link;
    link.id = s.substr(j, id_end - j);
    size_t body = tag_end + 1;
    size_t body_end = s.find(close, body);
    const size_t after = body_end == std::string::npos ? s.size() : body_end + close.size();
    if (body_end == std::string::npos) body_end = s.size();
    link.begin = plain.size();
    // The body is copied unparsed, so a second opening tag inside it shows as text.
    plain += s.substr(body, body_end - body);
    link.end = plain.size();
    // A link without words has nothing to click and is dropped.
    if (link.end > link.begin) links.push_back(std::move(link));
    i = after;
  }
}

void LinkText::update() const {
  // `text` is a public field with no setter, so a change is noticed only by comparing here.
  // Parsing again invalidates Link pointers handed out earlier.
  if (parsed_ && parsed_from_ == text) return;
  parse(text, plain_, links_);
  parsed_from_ = text;
  parsed_ = true;
}

const std::string& LinkText::plain_text() const {
  update();
  return plain_;
}

const std::vector<LinkText::Link>& LinkText::links() const {
  update();
  return links_;
}

const LinkText::Link* LinkText::link_of(size_t begin, size_t end) const {
  // Two half-open ranges overlap: a word only partly inside a link counts wholly as that link's.
  for (const Link& l : links())
    if (begin < l.end && end > l.begin) return &l;
  return nullptr;
}

std::vector<LinkText::Run> LinkText::runs(const TextLayout& layout) const {
  std::vector<Run> out;
  const float width = layout.picture ? static_cast<float>(layout.picture->width()) : 0;
  for (size_t i = 0; i < layout.words.size(); ++i) {
    const TextWord& w = layout.words[i];
    const Link* link = link_of(w.begin, w.end);
    // Links are compared by address, so two neighbouring links stay separate runs even with equal
    // identifiers.
    const bool same_run = !out.empty() && i > 0 && layout.words[i - 1].line == w.line && out.back().link == link;
    if (same_run) {
      out.back().ink1 = w.box.x + w.box.w;
      continue;
    }
    const bool line_start = i == 0 || layout.words[i - 1].line != w.line;
    float x0 = 0;
    if (!line_start) {
      // The cut falls mid-gap: ink ending at 100 and the next word at 110 give 105, so neither run
      // clips the other's letters.
      x0 = (out.back().ink1 + w.box.x) / 2;
      out.back().x1 = x0;
    }
    if (!out.empty() && line_start) out.back().x1 = width;
    out.push_back({link, x0, width, w.box.x, w.box.x + w.box.w, w.box.y, w.box.h});
  }
  return out;
}

void LinkText::draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const {
  // With one colour and no underline the whole picture can go out as a single quad.
  if (links().empty() || (link_color == color && !underline)) {
    Label::draw(list, to_pixels, on_canvas);
    return;
  }
  if (color.a <= 0 && link_color.a <= 0) return;
  const float scale = std::sqrt(std::fabs(to_pixels.determinant()));
  Rect placed;
  const TextLayout* l = layout_at(scale, placed);
  if (!l) return;
  Texture* tex = l->picture.get();
  for (const Run& r : runs(*l)) {
    const Rect local{placed.x + r.x0 / scale, placed.y + r.y / scale, (r.x1 - r.x0) / scale, r.h / scale};
    add_quad(list, to_pixels, local, tex, {r.x0, r.y, r.x1 - r.x0, r.h}, r.link ? link_color : color, material);
    if (r.link && underline) {
      // Measured in picture pixels: a 40 pixel line gets a bar 2 thick, 5.6 above its bottom.
      const float thick = std::max(1.f, r.h * 0.05f);
      add_quad(
          list, to_pixels,
          {placed.x + r.ink0 / scale, placed.y + (r.y + r.h * 0.14f) / scale, (r.ink1 - r.ink0) / scale, thick / scale},
          nullptr, {}, link_color, material);
    }
  }
}

std::optional<std::string> LinkText::link_at(Vec2 screen) const {
  if (links().empty()) return std::nullopt;
  Rect placed;
  float scale = 0;
  const TextLayout* l = current_layout(placed, scale);
  if (!l) return std::nullopt;
  const Vec2 local = engine().screen_to_local(object(), screen);
  // Into picture pixels, the unit of the runs. The test uses the ink extent, so the blank margin
  // beside a line's words is no link.
  const float px = (local.x - placed.x) * scale, py = (local.y - placed.y) * scale;
  for (const Run& r : runs(*l))
    if (r.link && px >= r.ink0 && px < r.ink1 && py >= r.y && py < r.y + r.h) return r.link->id;
  return std::nullopt;
}

void LinkText::pointer_click(PointerEvent& e) {
  if (!on_link) return;
  // The link where the press began: a press that slid onto a link opens nothing.
  if (auto id = link_at(e.press_position)) on_link(*id);
}

}  // namespace eng
