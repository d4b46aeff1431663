// Compares the screenshots of two folders, file by file: the largest difference of a channel,
// how many pixels differ by more than 2 of 255, and where they are. Exit status 1 when any do.
//
//   bench_compare BEFORE_DIR AFTER_DIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Texture.h"

// Takes the first folder's PNGs in name order and looks each up by file name in the second, so the
// first folder alone decides what is compared. A picture that can't be read, decoded or matched in
// size counts as a failure and the run goes on to the next. Wrong usage exits with 2, apart from
// the 1 for differences.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_compare BEFORE_DIR AFTER_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  int failures = 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(argv[1]))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory iteration has no set order; sorting keeps two reports comparable line by line.
  std::sort(files.begin(), files.end());
  for (const fs::path& a : files) {
    const fs::path b = fs::path(argv[2]) / a.filename();
    eng::Bytes ba, bb;
    std::string error;
    if (!eng::read_whole_file(a.string(), ba) || !eng::read_whole_file(b.string(), bb)) {
      std::printf("%-28s missing in one folder\n", a.filename().c_str());
      ++failures;
      continue;
    }
    auto ta = eng::decode_png({reinterpret_cast<const char*>(ba.data()), ba.size()}, &error);
    auto tb = eng::decode_png({reinterpret_cast<const char*>(bb.data()), bb.size()}, &error);
    // Equal sizes are required because the loops below index both pictures by the first one's
    // bounds.
    if (!ta || !tb || ta->width() != tb->width() || ta->height() != tb->height()) {
      std::printf("%-28s cannot be compared %s\n", a.filename().c_str(), error.c_str());
      ++failures;
      continue;
    }
    // The box starts inside out, so the first pixel over the limit sets all four edges.
    int worst = 0, over = 0, x0 = ta->width(), y0 = ta->height(), x1 = -1, y1 = -1;
    for (int y = 0; y < ta->height(); ++y)
      for (int x = 0; x < ta->width(); ++x) {
        const eng::Color32 p = ta->pixel(x, y), q = tb->pixel(x, y);
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        worst = std::max(worst, d);
        if (d > 2) {
          ++over;
          // Row 0 is the bottom one: at height 960, y = 0 becomes 959.
          const int top = ta->height() - 1 - y;  // screen rows from the top
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, top), y1 = std::max(y1, top);
        }
      }
    if (over > 0) {
      ++failures;
      std::printf("%-28s largest difference %3d, %d pixels over 2 in x %d..%d, y %d..%d (from the top)\n",
                  a.filename().c_str(), worst, over, x0, x1, y0, y1);
    } else {
      std::printf("%-28s largest difference %3d\n", a.filename().c_str(), worst);
    }
  }
  // Folded to 1 because a raw count of 256 would wrap to a status of 0 on POSIX systems.
  return failures ? 1 : 0;
}
