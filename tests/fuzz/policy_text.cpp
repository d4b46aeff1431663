// The privacy texts as the policy panel reads them: a title line, then blocks of a heading
// over its paragraph.
#include "fuzz/FuzzTarget.h"
#include "popups/PopUps.h"

FUZZ_TARGET(policy_text) {
  const std::string_view text = fuzz::text(data, size);
  std::vector<game::PopUps::PrivacyPolicy::Section> sections;
  const std::string title = game::PopUps::PrivacyPolicy::Split(text, sections);
  size_t kept = title.size();
  for (const auto& s : sections) {
    FUZZ_CHECK(!s.paragraph.empty());
    FUZZ_CHECK(s.heading.find('\n') == std::string::npos);
    kept += s.heading.size() + s.paragraph.size();
  }
  FUZZ_CHECK(kept <= text.size());
  FUZZ_CHECK(!title.empty() || sections.empty());
  return 0;
}
