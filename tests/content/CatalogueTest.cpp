// The generated content against the rules the game's scenes rely on: catalogue layout, picture
// files and sizes, pivots, texts and sounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "platform/Files.h"
#include "platform/Png.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Fixed when the tests are compiled. It stays a string because some tests join paths with + and
// others through fs::path.
const std::string kAssets = WEDDING_TEST_ASSETS_DIR;

// Binary mode keeps every byte as stored, which pngSize and readWav need for their fixed offsets.
// A file that cannot be opened gives an empty string, not an error, so the callers have to notice
// that themselves.
std::string readText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A missing file gives a null value, so a test can assert on is_null() before it indexes the
// record. A file that exists but is malformed makes parse throw, which fails the running test.
json record(const std::string& name) {
  const fs::path p = fs::path(kAssets) / "Catalogues" / (name + ".json");
  if (!fs::exists(p)) return json();
  return json::parse(readText(p));
}

// Catalogue paths carry no extension; it is added here. A path that already ended in .png would be
// looked up as .png.png.
bool hasPicture(const std::string& path) { return fs::exists(fs::path(kAssets) / (path + ".png")); }

// Width and height straight from the PNG header.
std::pair<int, int> pngSize(const std::string& path) {
  // After the 8-byte signature come the first chunk's length and type, so the width stands at byte
  // 16 and the height at byte 20. Anything shorter than 24 bytes, a missing file included, gives
  // {-1, -1}, which equals no real size.
  const std::string b = readText(fs::path(kAssets) / (path + ".png"));
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {-1, -1};
  // PNG numbers are big-endian. The casts stop a byte of 0x80 or more from being sign-extended
  // into the others: 00 00 02 D0 must give 2 * 256 + 208 = 720.
  auto be32 = [&](size_t i) {
    return int((unsigned char)b[i] << 24 | (unsigned char)b[i + 1] << 16 | (unsigned char)b[i + 2] << 8 |
               (unsigned char)b[i + 3]);
  };
  return {be32(16), be32(20)};
}

std::vector<int> ints(const json& v) { return v.get<std::vector<int>>(); }
int sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }
// Index of the first picture of category c. Decals begins with a 0 and then holds one group size
// per category, so {0, 17, 16} gives start 0 for category 0 and 17 for category 1. Passing c + 1
// gives the end of group c, one past its last picture.
int start(const std::vector<int>& decals, int c) { return std::accumulate(decals.begin(), decals.begin() + c + 1, 0); }

// The slot count is written here by hand and not read from the record, so that the record's own
// layout can be checked against it.
struct ItemRecord {
  const char* name;
  int categories;
};
// Every item record the scenes load, with the slot count of the activity that uses it.
const ItemRecord kItemRecords[] = {
    {"BrideDressupNew", 12},  {"GroomDressupNew", 6}, {"BridesMaidDressupNew", 8},
    {"BrideMakeupBigNew", 8}, {"NailsNew", 3},        {"NailsBrideStaticNew", 8},
};

class ItemRecords : public ::testing::TestWithParam<ItemRecord> {};

TEST_P(ItemRecords, DecalsDescribeOneGroupPerCategoryCoveringTheList) {
  const json r = record(GetParam().name);
  ASSERT_FALSE(r.is_null()) << "no record " << GetParam().name;
  for (const char* field : {"ModifiableImages", "AdditionalImages", "MainButtonImages", "SecondaryButtonImages",
                            "CategoryNo", "Decals", "Defaults"})
    ASSERT_TRUE(r.contains(field)) << field;
  const auto decals = ints(r["Decals"]);
  const auto defaults = ints(r["Defaults"]);
  const int n = r["CategoryNo"];
  // One entry more than there are categories, because of the leading 0. This is an ASSERT since
  // the loop below indexes decals[c + 1], and the defaults size is asserted for the same reason.
  ASSERT_EQ(decals.size(), size_t(GetParam().categories) + 1);
  EXPECT_EQ(decals[0], 0);
  EXPECT_EQ(sum(decals), int(r["ModifiableImages"].size()));
  ASSERT_EQ(defaults.size(), size_t(GetParam().categories));
  for (int c = 0; c < GetParam().categories; ++c) {
    // CategoryNo items, then the default look at the very end of the group when there is one
    EXPECT_EQ(decals[c + 1], n + (defaults[c] == 1 ? 1 : 0)) << "category " << c;
    if (defaults[c] == 1) {
      // The start of the next group minus one is the last picture of this one. With 16 items and a
      // default in category 0 the group size is 17, so the default look sits at index 16, after
      // items 0 to 15.
      const std::string def = r["ModifiableImages"][start(decals, c + 1) - 1];
      EXPECT_TRUE(hasPicture(def)) << "default of category " << c << ": " << def;
    }
  }
}

TEST_P(ItemRecords, ButtonListsHoldCategoryNoEntriesPerCategory) {
  const json r = record(GetParam().name);
  ASSERT_FALSE(r.is_null());
  const size_t n = r["CategoryNo"];
  EXPECT_EQ(r["SecondaryButtonImages"].size(), n * GetParam().categories);
  // At least, not exactly: a record may keep a second set of pictures behind the first. NailsNew
  // has 8 * 3 = 24 button entries and 24 more after them.
  EXPECT_GE(r["MainButtonImages"].size(), n * GetParam().categories);
  for (auto& icon : r["SecondaryButtonImages"])
    EXPECT_NE(icon.get<std::string>(), "") << "every item has a button picture";
}

// Empty entries are allowed in the other lists, where they mean that there is no picture for that
// slot. ModifiableImages may have none, which the last loop checks separately.
TEST_P(ItemRecords, EveryPathNamesAPicture) {
  const json r = record(GetParam().name);
  ASSERT_FALSE(r.is_null());
  for (const char* field : {"ModifiableImages", "AdditionalImages", "MainButtonImages", "SecondaryButtonImages"})
    for (size_t i = 0; i < r[field].size(); ++i) {
      const std::string p = r[field][i];
      if (p.empty()) continue;
      EXPECT_TRUE(hasPicture(p)) << field << "[" << i << "] = " << p;
      EXPECT_EQ(p.find('\\'), std::string::npos) << p;
      EXPECT_FALSE(p.ends_with(".png")) << p;
    }
  for (size_t i = 0; i < r["ModifiableImages"].size(); ++i)
    EXPECT_NE(r["ModifiableImages"][i].get<std::string>(), "") << i;
}

// The record's name becomes the test's suffix, so a failure shows which catalogue is wrong. Names
// used here must be unique and made of letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Content, ItemRecords, ::testing::ValuesIn(kItemRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogues, OnlyTheBridesRecordOffersMoreThanTwelveItems) {
  // item buttons from 12 on are shown for the bride's record only; the others fit in twelve
  EXPECT_GT(record("BrideDressupNew")["CategoryNo"].get<int>(), 12);
  // NailsBrideStaticNew is not listed because NailSceneShowsTheBrideWithTheMakeupFaceLayout holds
  // its CategoryNo equal to that of BrideMakeupBigNew.
  for (auto name : {"GroomDressupNew", "BridesMaidDressupNew", "BrideMakeupBigNew", "NailsNew"})
    EXPECT_LE(record(name)["CategoryNo"].get<int>(), 12) << name;
}

TEST(Catalogues, PartnerPicturesAreLaidOutLikeThePartnerRecord) {
  const json bride = record("BrideDressupNew"), makeup = record("BrideMakeupBigNew");
  ASSERT_FALSE(bride.is_null());
  ASSERT_FALSE(makeup.is_null());
  // the bride's AdditionalImages: her makeup at dress-up size, indexed with the makeup offsets
  EXPECT_EQ(bride["AdditionalImages"].size(), size_t(sum(ints(makeup["Decals"]))));
  for (auto& p : bride["AdditionalImages"]) EXPECT_NE(p.get<std::string>(), "");
  // the makeup record's AdditionalImages: the bride's dress-up items at face size, only for the
  // categories that show on the face (hair, earrings, necklace, headpiece)
  const auto decals = ints(bride["Decals"]);
  // Even categories that do not show on the face keep their slots, as empty strings, so the
  // offsets from the bride's Decals stay valid in this list. The ASSERT protects the indexing
  // below.
  ASSERT_EQ(makeup["AdditionalImages"].size(), size_t(sum(decals)));
  const std::set<int> face{0, 4, 5, 9};
  for (int c = 0; c + 1 < int(decals.size()); ++c)
    for (int k = 0; k < decals[c + 1]; ++k) {
      const std::string p = makeup["AdditionalImages"][start(decals, c) + k];
      // Checks both directions: a face category must have a picture for each entry, its default
      // look included, and any other category must have none.
      EXPECT_EQ(p.empty(), !face.count(c)) << "category " << c << " item " << k;
    }
}

TEST(Catalogues, GroomExtraLayersSitInTwoSeparateRanges) {
  const json g = record("GroomDressupNew");
  ASSERT_FALSE(g.is_null());
  const int n = g["CategoryNo"];
  // item k of category 1 at k, of category 4 at 12 + k: the ranges must not overlap
  EXPECT_LE(n, 12);
  // The last index read below is 12 + n - 1, so the list must hold at least 12 + n entries.
  ASSERT_GE(g["AdditionalImages"].size(), size_t(12 + n));
  int extras1 = 0, extras4 = 0;
  for (int k = 0; k < n; ++k) {
    // Each comparison adds 0 or 1, so the totals count the items that bring an extra layer.
    extras1 += !g["AdditionalImages"][k].get<std::string>().empty();
    extras4 += !g["AdditionalImages"][12 + k].get<std::string>().empty();
  }
  EXPECT_GT(extras1, 0) << "some jacket brings its second layer";
  EXPECT_GT(extras4, 0) << "some neckwear brings its second layer";
  EXPECT_LT(extras1, n) << "and some jacket has none, so the empty case is played";
}

// Both records must agree entry by entry, so that an index worked out from one picks the same
// picture in the other. The button lists are left out of the comparison.
TEST(Catalogues, NailSceneShowsTheBrideWithTheMakeupFaceLayout) {
  const json m = record("BrideMakeupBigNew"), s = record("NailsBrideStaticNew");
  ASSERT_FALSE(s.is_null());
  EXPECT_EQ(s["Decals"], m["Decals"]);
  EXPECT_EQ(s["Defaults"], m["Defaults"]);
  EXPECT_EQ(s["CategoryNo"], m["CategoryNo"]);
  EXPECT_EQ(s["ModifiableImages"], m["ModifiableImages"]);
  EXPECT_EQ(s["AdditionalImages"], m["AdditionalImages"]);
}

TEST(Catalogues, NailBottlesHaveTheirStaticBottle24EntriesLater) {
  const json r = record("NailsNew");
  ASSERT_FALSE(r.is_null());
  const int n = r["CategoryNo"];
  // Pins CategoryNo to 8. The distance of 24 between a bottle and its static picture is exactly
  // one full set of three categories, so another item count would make the two sets overlap or
  // drift apart.
  ASSERT_EQ(n * 3, 24);
  ASSERT_EQ(r["MainButtonImages"].size(), 48u);
  // Only the first two categories have bottles. Category 1, item 3 is at 1 * 8 + 3 = 11 and its
  // static bottle at 35.
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < n; ++k) {
      EXPECT_NE(r["MainButtonImages"][c * n + k].get<std::string>(), "") << c << "," << k;
      EXPECT_NE(r["MainButtonImages"][c * n + k + 24].get<std::string>(), "") << c << "," << k;
    }
  for (int k = 0; k < n; ++k)
    EXPECT_EQ(r["MainButtonImages"][2 * n + k].get<std::string>(), "") << "decorations are dragged from their buttons";
  // A 1 in Defaults marks a category that has a default look, as the layout test above reads it.
  for (int d : ints(r["Defaults"])) EXPECT_NE(d, 1) << "a fresh hand shows no nail layer";
}

TEST(Catalogues, RingListsHaveTheirFixedLengths) {
  const json r = record("RingNew");
  ASSERT_FALSE(r.is_null());
  const std::pair<const char*, size_t> lengths[] = {
      {"FrontSprites", 81}, {"BackSprites", 81}, {"BigStones", 8}, {"SmallStones", 8}, {"SecondaryButtons", 32}};
  for (auto [field, n] : lengths) {
    ASSERT_TRUE(r.contains(field)) << field;
    EXPECT_EQ(r[field].size(), n) << field;
    for (auto& p : r[field]) EXPECT_TRUE(hasPicture(p)) << field << ": " << p;
  }
  // The 81 pictures read as nine rows of nine: 11 is 1 * 9 + 2 and 2 is 0 * 9 + 2, the same colour
  // with another shape. Equal entries would mean that the shape makes no difference.
  EXPECT_NE(r["FrontSprites"][11], r["FrontSprites"][2]) << "colour 2 with shape 1 is its own picture";
}

// ---- painted layers

// Categories painted with brushes: the makeup categories with a dragged brush, and every nail category.
std::vector<std::pair<std::string, int>> paintedCategories() {
  // Without the makeup record the result is empty, nail categories included, and the caller's
  // ASSERT on an empty list then reports it.
  std::vector<std::pair<std::string, int>> out;
  const json m = record("BrideMakeupBigNew");
  if (m.is_null()) return out;
  const int n = m["CategoryNo"];
  // The category's first main button, at c * n, decides: a category with a picture there is
  // painted by dragging that brush, and an empty entry means it is not.
  for (int c = 0; c < 8; ++c)
    if (!m["MainButtonImages"][c * n].get<std::string>().empty()) out.push_back({"BrideMakeupBigNew", c});
  for (int c = 0; c < 3; ++c) out.push_back({"NailsNew", c});
  return out;
}

TEST(PaintedLayers, EveryPictureOfAPaintedCategoryIsTheWholeCanvas) {
  const auto painted = paintedCategories();
  ASSERT_FALSE(painted.empty());
  const json sprites = json::parse(readText(fs::path(kAssets) / "sprites.json"));
  for (auto& [name, c] : painted) {
    const json r = record(name);
    const auto decals = ints(r["Decals"]);
    // Runs over the group size and not CategoryNo, so a default look at the end of the group is
    // checked too.
    for (int k = 0; k < decals[c + 1]; ++k) {
      const std::string p = r["ModifiableImages"][start(decals, c) + k];
      EXPECT_EQ(pngSize(p), std::make_pair(720, 1280)) << name << " category " << c << ": " << p;
      EXPECT_FALSE(sprites.contains(p)) << p << " is drawn from the canvas's lower-left corner, not from a pivot";
    }
  }
}

TEST(PaintedLayers, BothRemoverModesArePlayable) {
  const json m = record("BrideMakeupBigNew");
  ASSERT_FALSE(m.is_null());
  const auto defaults = ints(m["Defaults"]);
  int with = 0, without = 0;
  for (auto& [name, c] : paintedCategories())
    if (name == "BrideMakeupBigNew") (defaults[c] == 1 ? with : without)++;
  EXPECT_GE(with, 1) << "wiping paints a default look back";
  EXPECT_GE(without, 2) << "wiping clears to nothing";
  EXPECT_TRUE(m["MainButtonImages"][1 * m["CategoryNo"].get<int>()].get<std::string>().empty())
      << "category 1 is chosen, not painted";
}

// ---- trimmed pictures and pivots

TEST(Pivots, LayeredPicturesAreTrimmedAndStayInsideTheirFrame) {
  const json sprites = json::parse(readText(fs::path(kAssets) / "sprites.json"));
  struct Frame {
    const char* prefix;
    int w, h;
  };
  // No two prefixes can match the same path, so a picture is measured against one frame at most.
  // Sprites outside these folders are passed over.
  const Frame frames[] = {{"Dressup/", 720, 1280},   {"Characters/", 720, 1280}, {"Makeup/Bride/Face/", 720, 1280},
                          {"Ring/Front/", 720, 720}, {"Ring/Back/", 720, 720},   {"Ring/BigStones/", 720, 720},
                          {"Nails/Hand", 720, 1280}};
  int checked = 0;
  for (auto& [path, pv] : sprites.items()) {
    for (auto& f : frames) {
      if (!path.starts_with(f.prefix)) continue;
      const auto [w, h] = pngSize(path);
      const double px = pv[0], py = pv[1];
      // the frame's lower-left corner at (px, py) of the picture: the picture lies inside the frame
      EXPECT_LE(px, 0) << path;
      EXPECT_LE(py, 0) << path;
      // The negated pivot is the gap between the frame's left edge and the picture. With px = -100
      // and a width of 500 the picture ends at 600, inside a frame of 720.
      EXPECT_LE(-px + w, f.w) << path;
      EXPECT_LE(-py + h, f.h) << path;
      EXPECT_LT(w * h, f.w * f.h) << path << " is not trimmed";
      ++checked;
    }
  }
  // Keeps the test from passing on nothing, for example after a folder is renamed and its prefix
  // no longer matches.
  EXPECT_GT(checked, 500);
}

TEST(Pivots, TrimmedPicturesTouchEveryEdge) {
  // trimming leaves no fully transparent row or column at the borders
  const char* samples[] = {
      "Dressup/Bride/17", "Dressup/Groom/Extra/1", "Characters/Groom/Body",        "Ring/BigStones/1",
      "UI/Buttons/Done",  "Makeup/Bride/Face/4",   "Dressup/BridesMaid/Buttons/5", "Particles/Heart"};
  for (const char* path : samples) {
    eng::Bytes bytes;
    ASSERT_TRUE(eng::read_whole_file(kAssets + "/" + path + ".png", bytes)) << path;
    auto tex = eng::decode_png(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(tex) << path;
    const int w = tex->width(), h = tex->height();
    // One pixel with any alpha above 0 is enough to make a row count as visible; its colour does
    // not matter.
    auto rowVisible = [&](int y) {
      for (int x = 0; x < w; ++x)
        if (tex->pixel(x, y).a) return true;
      return false;
    };
    auto colVisible = [&](int x) {
      for (int y = 0; y < h; ++y)
        if (tex->pixel(x, y).a) return true;
      return false;
    };
    EXPECT_TRUE(rowVisible(0) && rowVisible(h - 1) && colVisible(0) && colVisible(w - 1)) << path;
  }
}

// ---- garments over the body

// A layered picture placed on its figure frame: pixels by frame point (x right, y up).
struct FrameLayer {
  std::unique_ptr<eng::Texture> tex;
  int px = 0, py = 0;  // the frame's lower-left corner in the picture
  // Adding the pivot turns a frame point into a picture point. With px = -100, frame x 150 is
  // picture x 50, while frame x 80 becomes -20 and falls outside, where a default colour is
  // returned.
  eng::Color32 at(int x, int y) const {
    const int ix = x + px, iy = y + py;
    if (!tex || ix < 0 || iy < 0 || ix >= tex->width() || iy >= tex->height()) return {};
    return tex->pixel(ix, iy);
  }
};

// An unreadable picture leaves tex null, so callers must check it. A picture without an entry in
// sprites.json keeps the pivot 0, 0, meaning that its own corner is the frame's corner.
FrameLayer frameLayer(const json& sprites, const std::string& path) {
  FrameLayer l;
  eng::Bytes bytes;
  if (!eng::read_whole_file(kAssets + "/" + path + ".png", bytes)) return l;
  l.tex = eng::decode_png(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (sprites.contains(path)) {
    l.px = static_cast<int>(sprites[path][0].get<double>());
    l.py = static_cast<int>(sprites[path][1].get<double>());
  }
  return l;
}

TEST(Garments, EveryDressAndSkirtCoversTheUnderwearAtTheHips) {
  const json sprites = json::parse(readText(fs::path(kAssets) / "sprites.json"));
  struct Case {
    const char* record;
    const char* body;
    std::vector<int> categories;  // the dresses and the skirts
  } cases[] = {{"BrideDressupNew", "Characters/Bride/Body", {1, 2}},
               {"BridesMaidDressupNew", "Characters/BridesMaid/Body", {1, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const FrameLayer body = frameLayer(sprites, c.body);
    ASSERT_TRUE(body.tex);
    // The pale underwear shorts over the hips (the skin is warmer: more red than blue), between
    // the hands (their nails are pale too).
    std::vector<std::pair<int, int>> shorts;
    // Rows are written as distances from the top because y runs upwards: this covers y 560 to 719
    // and x 260 to 459, 32000 points in all.
    for (int y = 1280 - 720; y < 1280 - 560; ++y)
      for (int x = 360 - 100; x < 360 + 100; ++x) {
        const eng::Color32 p = body.at(x, y);
        // Opaque, bright in blue and nearly neutral. A colour of 235, 230, 225 passes with a
        // difference of 10; 240, 200, 185 fails with 55.
        if (p.a == 255 && p.b > 180 && p.r - p.b < 30) shorts.push_back({x, y});
      }
    // Without enough points the garment check below would find nothing bare and pass for the wrong
    // reason.
    ASSERT_GT(shorts.size(), 5000u) << "the shorts are found on the body";
    const json rec = record(c.record);
    const auto decals = ints(rec["Decals"]);
    const int n = rec["CategoryNo"];
    for (int cat : c.categories) {
      const int start = std::accumulate(decals.begin(), decals.begin() + cat + 1, 0);
      // Counts to CategoryNo, so a default look at the end of the group is not tested.
      for (int k = 0; k < n; ++k) {
        const std::string path = rec["ModifiableImages"][start + k];
        const FrameLayer garment = frameLayer(sprites, path);
        ASSERT_TRUE(garment.tex) << path;
        // A little past the shorts too, so that their outline does not show either.
        int bare = 0;
        // Looks at nine points around each one, 3 pixels away in both directions, and counts those
        // less than half opaque. The same pixel may be counted several times, which does no harm
        // as only zero passes.
        for (auto [x, y] : shorts)
          for (int dx : {-3, 0, 3})
            for (int dy : {-3, 0, 3}) bare += garment.at(x + dx, y + dy).a < 128;
        EXPECT_EQ(bare, 0) << "category " << cat << ", item " << k << " (" << path << ") leaves the hips bare";
      }
    }
  }
}

// ---- texts and sounds

TEST(Texts, PrivacyPoliciesCarryWorkingLinks) {
  for (auto name : {"Underage", "Overage"}) {
    const fs::path p = fs::path(kAssets) / "Privacy Policy" / (std::string(name) + ".txt");
    ASSERT_TRUE(fs::exists(p)) << p;
    const std::string t = readText(p);
    EXPECT_GT(t.size(), 400u) << name;
    size_t links = 0;
    // The opening mark is 7 characters long, so the address starts at at + 7 and has q - at - 7
    // characters. The search resumes at at + 1, which finds the following link.
    for (size_t at = t.find("<link=\""); at != std::string::npos; at = t.find("<link=\"", at + 1)) {
      const size_t q = t.find('"', at + 7);
      ASSERT_NE(q, std::string::npos);
      const std::string url = t.substr(at + 7, q - at - 7);
      EXPECT_TRUE(url.starts_with("https://") || url.starts_with("mailto:")) << url;
      EXPECT_EQ(t.compare(q, 2, "\">"), 0) << "link markup is <link=\"url\">words</link>";
      EXPECT_NE(t.find("</link>", q), std::string::npos) << url;
      ++links;
    }
    EXPECT_GE(links, 1u) << name;
  }
}

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  double seconds = 0;
};
Wav readWav(const std::string& name) {
  const std::string b = readText(fs::path(kAssets) / "Sounds" / (name + ".wav"));
  Wav w;
  // 44 bytes is the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8 for
  // the data chunk's head. A clip that fails here keeps format 0 and so fails the PCM check.
  if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return w;
  // WAV numbers are little-endian, so the bytes are taken from the last to the first.
  auto le = [&](size_t i, int n) {
    uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | (unsigned char)b[i + k];
    return v;
  };
  // Chunks are walked by their lengths because others may stand before the samples. The condition
  // makes sure that a whole 8-byte chunk head is left to read.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const uint32_t len = le(at + 4, 4);
    if (id == "fmt ") {
      w.format = le(at + 8, 2);
      w.channels = le(at + 10, 2);
      w.rate = le(at + 12, 4);
      w.bits = le(at + 22, 2);
    } else if (id == "data" && w.rate) {
      // Needs the format chunk first, hence the test on rate. At 44100 Hz, one channel and 16
      // bits, a second takes 88200 bytes.
      w.seconds = double(len) / (w.rate * w.channels * (w.bits / 8));
    }
    // Chunks are padded to an even length and the padding is not counted in len: a length of 5
    // moves on by 14 bytes.
    at += 8 + len + (len & 1);
  }
  return w;
}

TEST(Sounds, EveryClipIsPlainPcm) {
  for (auto name : {"selectlevel", "categorii", "particule", "snapshot", "slide", "extras", "extras2", "ding",
                    "agegate", "music"}) {
    const Wav w = readWav(name);
    EXPECT_EQ(w.format, 1) << name;
    EXPECT_EQ(w.bits, 16) << name;
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << name;
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << name;
    EXPECT_GT(w.seconds, 0.05) << name;
  }
  const Wav music = readWav("music");
  EXPECT_GE(music.seconds, 20);
  EXPECT_LE(music.seconds, 40);
}

}  // namespace
