// The privacy texts: words with <link="id">shown words</link> markup.
#include "fuzz/FuzzTarget.h"
#include "platform/LinkText.h"

FUZZ_TARGET(link_text) {
  std::string plain;
  std::vector<eng::LinkText::Link> links;
  const std::string marked(fuzz::text(data, size));
  eng::LinkText::parse(marked, plain, links);
  FUZZ_CHECK(plain.size() <= marked.size());
  size_t last_end = 0;
  for (const auto& l : links) {
    // Links must be in text order, not empty and not overlapping; one may begin exactly where the
    // last ended.
    FUZZ_CHECK(l.begin >= last_end && l.begin < l.end && l.end <= plain.size());
    last_end = l.end;
  }
  return 0;
}
