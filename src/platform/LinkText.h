#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Label.h"

namespace eng {

// A label whose text carries links, written <link="id">shown words</link>. The words show
// without the markup, links in link_color and underlined; a click on a link's words calls
// on_link with its identifier, and a click anywhere else calls nothing.
class LinkText : public Label {
 public:
  struct Link {
    std::string id;
    size_t begin = 0, end = 0;  // bytes of the shown text
  };

  Color link_color{0.85f, 0.25f, 0.55f, 1};
  bool underline = true;
  std::function<void(const std::string& id)> on_link;

  LinkText() { raycast_target = true; }
  // The text without markup, and its links (parsed again when `text` changes).
  const std::string& plain_text() const;
  const std::vector<Link>& links() const;
  // The link under a screen point (origin lower-left), if any.
  std::optional<std::string> link_at(Vec2 screen) const;

  // Parses the markup; unknown tags stay as written, an unclosed link runs to the end.
  static void parse(const std::string& marked, std::string& plain, std::vector<Link>& links);

  void draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const override;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent& e) override;
  const char* type_name() const override { return "LinkText"; }

 protected:
  const std::string& shown_text() const override { return plain_text(); }

 private:
  // A run of words on one line that are all in the same link (or all outside links), with
  // the part of the picture it draws (split halfway between runs) and the words' own extent.
  struct Run {
    const Link* link;
    float x0, x1, ink0, ink1, y, h;
  };
  std::vector<Run> runs(const TextLayout& layout) const;
  const Link* link_of(size_t begin, size_t end) const;
  void update() const;
  mutable std::string parsed_from_, plain_;
  mutable std::vector<Link> links_;
  mutable bool parsed_ = false;
};

}  // namespace eng
