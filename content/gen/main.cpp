// content-gen: draws every picture, synthesises every sound and writes the catalogue records and
// texts of the game into one assets folder, plus contact sheets for review.
//
//   content-gen --data <definitions folder> --out <assets folder> [--sheets <folder>] [--threads N]
#include "catalogues.h"
#include "sheets.h"
#include "sound.h"
#include "ui.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace art;

namespace {

std::string readText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Short JSON with one list entry per line: easy to diff, stable byte for byte.
std::string dumpRecord(const json& j) {
  std::string out = "{\n";
  size_t n = 0;
  for (auto& [k, v] : j.items()) {
    out += "  \"" + k + "\": ";
    if (v.is_array() && !v.empty()) {
      out += "[\n";
      for (size_t i = 0; i < v.size(); ++i) out += "    " + v[i].dump() + (i + 1 < v.size() ? ",\n" : "\n");
      out += "  ]";
    } else {
      out += v.dump();
    }
    out += (++n < j.size() ? ",\n" : "\n");
  }
  return out + "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, outDir, sheetsDir;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "content-gen: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--data")
      dataDir = next();
    else if (a == "--out")
      outDir = next();
    else if (a == "--sheets")
      sheetsDir = next();
    else if (a == "--threads")
      threads = (unsigned)std::max(1, std::stoi(next()));
    else {
      std::cerr << "usage: content-gen --data DIR --out DIR [--sheets DIR] [--threads N]\n";
      return 2;
    }
  }
  if (dataDir.empty() || outDir.empty()) {
    std::cerr << "usage: content-gen --data DIR --out DIR [--sheets DIR] [--threads N]\n";
    return 2;
  }
  try {
    // ---- definitions, in name order
    std::map<std::string, json> defs;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(fs::path(dataDir) / "catalogues"))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      std::string name = f.stem().string();
      try {
        defs[name] = json::parse(readText(f));
      } catch (const json::parse_error& e) {
        throw ContentError(name + ": not valid JSON: " + e.what());
      }
    }
    Content content;
    buildCatalogues(defs, content);
    addInterface(content.pics);
    checkReferences(content);

    // ---- a clean folder: nothing stale survives a change of definitions. Only a folder this
    // program wrote before (or an empty one) is cleared.
    if (fs::exists(outDir) && !fs::is_empty(outDir) && !fs::exists(fs::path(outDir) / "sprites.json"))
      throw std::runtime_error("refusing to clear " + outDir + ": it does not look like an assets folder");
    fs::remove_all(outDir);
    fs::create_directories(outDir);

    // ---- pictures, drawn in parallel; results kept by index so the output order is fixed
    const auto& pics = content.pics.all();
    std::vector<Written> written(pics.size());
    std::vector<std::string> errors(pics.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
      pool.emplace_back([&] {
        for (size_t i; (i = next++) < pics.size();) {
          try {
            written[i] = writePicture(pics[i], outDir);
          } catch (const std::exception& e) {
            errors[i] = e.what();
          }
        }
      });
    for (auto& t : pool) t.join();
    for (auto& e : errors)
      if (!e.empty()) throw ContentError(e);

    std::map<std::string, json> pivots;
    for (size_t i = 0; i < pics.size(); ++i)
      if (written[i].hasPivot) pivots[pics[i].path] = {written[i].px, written[i].py};
    json sprites = json::object();
    for (auto& [k, v] : pivots) sprites[k] = v;
    writeFileBytes(outDir + "/sprites.json", sprites.dump(1) + "\n");

    // ---- records
    for (auto& r : content.records) writeFileBytes(outDir + "/Catalogues/" + r.name + ".json", dumpRecord(r.data));
    writeFileBytes(outDir + "/Layout.json", content.layout.dump(2) + "\n");

    // ---- texts, copied as they are
    fs::path texts = fs::path(dataDir) / "texts";
    std::vector<fs::path> tfiles;
    for (auto& e : fs::recursive_directory_iterator(texts))
      if (e.is_regular_file() && e.path().extension() == ".txt") tfiles.push_back(e.path());
    std::sort(tfiles.begin(), tfiles.end());
    for (auto& f : tfiles) writeFileBytes(outDir + "/" + fs::relative(f, texts).generic_string(), readText(f));

    // ---- sounds
    for (auto& [name, bytes] : makeSounds()) writeFileBytes(outDir + "/Sounds/" + name + ".wav", bytes);

    if (!sheetsDir.empty()) writeContactSheets(content, outDir, sheetsDir);
    std::cout << "content-gen: " << pics.size() << " pictures, " << content.records.size() << " records\n";
  } catch (const ContentError& e) {
    std::cerr << "content error: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "content-gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
