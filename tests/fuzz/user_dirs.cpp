// user-dirs.dirs, where the Pictures folder is.
#include "fuzz/FuzzTarget.h"
#include "platform/GallerySaver.h"

FUZZ_TARGET(user_dirs) {
  const auto dirs = eng::GallerySaver::parse_user_dirs(fuzz::text(data, size), "/home/player");
  // No Pictures entry is a valid result, but one that is given must be an absolute path.
  if (dirs.pictures) FUZZ_CHECK(!dirs.pictures->empty() && dirs.pictures->front() == '/');
  FUZZ_CHECK((dirs.unusable == 0) == dirs.first_unusable.empty());
  return 0;
}
