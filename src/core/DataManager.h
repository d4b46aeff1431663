#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Files.h"
#include "platform/Math.h"

namespace game {

// The save store: every save file is read into memory when it is created (missing ones are
// made with their defaults) and written back, all of them in a fixed order, when the game is
// paused or quits. The activities read and change only the memory copies.
class DataManager : public eng::Component {
 public:
  // A save file of slot values, one row of the registry: row i is read into Data[i] and
  // written from it.
  struct SlotFile {
    std::string Name{};                    // in the data folder, "Nails.txt"
    std::vector<std::int32_t> Defaults{};  // what a first run writes; as many values as the file holds
    std::string Catalogue{};               // the catalogue whose items the values are; empty: none checked
    // The slots stand for the catalogue's categories in turn, starting again after this many
    // (the salon's right hand repeats the left hand's three); 0: slot c is category c.
    int Categories = 0;
    // Its part of the photo room's reset, which takes every activity back to its start, and of
    // the check that keeps that reset off while nothing differs from a first run. Unset, the
    // values go back to Defaults, and the check is that they are Defaults.
    std::function<void(DataManager&, std::vector<std::int32_t>&)> Reset{};
    std::function<bool(DataManager&, const std::vector<std::int32_t>&)> Fresh{};
    // Where the reset and the check take it, among the rows and the ring (at kRingStep): they go
    // through the activities in the order the photo room builds its figures, and a new file's
    // row, by default, after all of them.
    int Step = std::numeric_limits<int>::max();
  };
  static constexpr int kRingStep = 2;
  // The first five slot files come before the ring in every round of reads and writes, and the
  // ones added later after the album list: the older files are read, written and logged in the
  // order they always were, whatever is added.
  static constexpr size_t kFirstAddedSlotFile = 5;

  // The rows, in the order of Data: the bride's dress-up, her makeup, the nails, the
  // bridesmaid, the groom, then the added ones.
  static const std::vector<SlotFile>& SlotFiles();
  // Adds a slot file before the save store is created; its index in Data (5 and up), or the
  // index of the row already of that name.
  static int AddSlotFile(SlotFile row);
  // Takes an added row out again (a test's own file); the first five stay.
  static void RemoveSlotFile(const std::string& name);
  // The row of that file name, or -1.
  static int SlotIndexOf(const std::string& name);

  struct RingData {
    std::int32_t ColorIndex = 0;
    std::int32_t ShapeIndex = 0;
    std::int32_t BigStoneIndex = 0;
    std::vector<eng::Vec3> SmallStonesPositions;   // x, y on the ring; z the stone's kind
    std::vector<eng::Vec2> SmallStonesParameters;  // scale, rotation in degrees

    // The most small stones a ring holds: the ring scene places no more, and of a record
    // with more the first ones are kept.
    static constexpr size_t kMaxStones = 200;
    // A stone's scale: the options panel's steps stay within these, both allowed.
    static constexpr float kMinScale = 0.5f, kMaxScale = 1.5f;

    // Where a small stone may sit, in the stone layer's units (the ring scene's placement
    // test): within -160 <= x <= 160 and -60 <= y <= 0, on a band 35 units high that falls one
    // unit for every four away from the centre line, or anywhere on the centre line x = 0.
    // Off the band a place lies below or above it (a step back is up or down); anywhere else
    // (or not a number) it is outside the strip.
    enum class Place { Band, Below, Above, Outside };
    static Place PlaceOf(float x, float y);
    // A stone the ring scene could have put there: its place is on the band, or its place
    // in whole units (as a dropped stone's place is tested) is.
    static bool OnBand(float x, float y);

    // What Mend changed. The ring's catalogue holds colours, shapes and big stones 0 to 8:
    // one outside reads as 0 (none chosen). A stone is left out when a number of it is not
    // finite, when its kind is not 1 to 8, when its scale is outside kMinScale to kMaxScale,
    // when it sits off the band, or when kMaxStones are kept before it.
    struct Mended {
      // A colour, shape or big stone read as none; then the stones left out, by why.
      int indexes = 0;
      int not_finite = 0, kind = 0, scale = 0, place = 0, beyond = 0;
      int stones() const { return not_finite + kind + scale + place + beyond; }
      int total() const { return indexes + stones(); }
    };
    Mended Mend();
  };

  static inline DataManager* instance = nullptr;

  std::string BrideDressupPath, BrideMakeupPath, NailsPath, Pers2Path, GroomPath, RingPath, SettingsPath,
      ScreenShootPath;
  bool ResetValuesOnPlay = false;
  // 0 bride dress-up, 1 bride makeup, 2 nails, 3 bridesmaid, 4 groom, then one per added slot
  // file: a row of SlotFiles() each.
  std::vector<std::vector<std::int32_t>> Data = std::vector<std::vector<std::int32_t>>(SlotFiles().size());
  RingData Ring;
  std::vector<std::string> AlbumPaths;  // full paths, oldest first

  void SaveAllFiles();
  // An activity could not write what the player made (a painted layer) as she left it: she is
  // told so (Failure::Work), except while the game goes to the background or quits, when the
  // log alone says it.
  void WorkNotKept();
  // A file an activity wrote as the player left it (a painted layer): it is encoded and
  // written in a later frame, one a frame in the order given, so the tap that leaves does not
  // pay for every layer at once. While the game pauses or quits it is written at once, and
  // pause and quit write what is still waiting before anything else.
  void SaveLater(std::function<void()> write);
  // Every file still waiting, written now, in order.
  void WritePendingSaves();
  // Files wait to be written: the scene loader builds no scene before they are.
  bool SavesPending() const { return !pending_.empty(); }
  // Where slot file `ArrayIndex` is kept (the …Path field of the first five).
  std::string SlotPath(int ArrayIndex) const;
  void CreateFile(const std::string& path);
  void LoadFile(const std::string& path, int ArrayIndex);
  void SaveFile(const std::string& path, int ArrayIndex);

  // Default contents of each save file, one entry per line.
  static std::vector<std::string> DefaultLines(const std::string& file_name);
  // How many values slot array `ArrayIndex` holds; a file with more or fewer is cut or padded.
  static int SlotCount(int ArrayIndex);
  // The photo room's reset: every slot file's and the ring's own, in their steps. The painted
  // pictures a row's reset deletes go with it (RemovePainted).
  void ResetActivities();
  // No slot file and not the ring differs from a first run, by each one's own check.
  bool AsAtFirstRun();
  // Deletes a painted picture ("/Makeup3.png") where there is one; an error in the log when
  // it stays.
  void RemovePainted(const std::string& file);
  // The most pictures the album holds.
  static constexpr int PicCount = 20;
  // The number n of an album picture's path ".../albumFile<n>.png", or -1.
  static long long AlbumNumberOf(const std::string& path);
  // Writes "ScreenShoot.txt" from AlbumPaths now (deleting it when the album is empty): the
  // album's pictures are stored and deleted at once, so the list follows them at once, not at
  // the next pause. It is published before this returns and synced to the disk in the
  // background (pause and quit wait for that). False, with `why`, when it could not be written.
  bool WriteAlbumList(std::string* why = nullptr);
  // The album picture's file name a line names ("albumFile<digits>.png", blanks at either end
  // of the line aside), or empty.
  static std::string AlbumNameFor(const std::string& line);
  // What the lines of an album list say. An album line stands for the album picture of the
  // same file name in the data folder, a blank line for nothing, and any other line is
  // refused. The album keeps the last PicCount different pictures named, each where it last
  // stands, in list order.
  struct AlbumList {
    std::vector<std::string> names;  // file names, oldest first
    size_t refused = 0;              // lines that name no album picture
    std::string first_refused;
    size_t left_out = 0;  // lines naming a picture again, or one older than the last PicCount
  };
  static AlbumList ReadAlbumList(const std::vector<std::string>& lines);

  // The readers of the save files, on a file's text as read (also what the fuzz targets call).
  // The lines of a save file: split at any line ending, a leading byte-order mark dropped.
  static std::vector<std::string> LinesOf(std::string_view text);
  // The first `count` values of the first line; false when one of them is not a whole number.
  // `stored` is how many values the line holds.
  static bool ParseSlots(const std::vector<std::string>& lines, int count, std::vector<std::int32_t>& out,
                         size_t& stored);
  // A ring as written, mended to what the ring scene can show and place (`mended` says what).
  static bool ParseRing(const std::vector<std::string>& lines, RingData& out, RingData::Mended& mended);
  // The four settings lines: the stored ads choice, first time playing, sound and music volumes.
  struct SettingsLines {
    std::int32_t personalized = 0, first_time = 0;
    float sound = 0, music = 0;
  };
  static bool ReadSettings(const std::vector<std::string>& lines, SettingsLines& out);

  void created() override;
  void application_pause(bool paused) override;
  void application_quit() override;
  void every_frame() override;
  const char* type_name() const override { return "DataManager"; }

 private:
  static std::string NameOf(const std::string& path);
  bool Write(const std::string& path, const std::vector<std::string>& lines);
  eng::FileRead ReadLines(const std::string& path, std::vector<std::string>& lines);
  // Values no item of the owning catalogue stands for become -1; how many did.
  int ClearForeignValues(int ArrayIndex);
  bool ParseSettings(const std::vector<std::string>& lines);
  // Takes the list's pictures into AlbumPaths; true when the list on disk names exactly those.
  bool LoadAlbum(const std::vector<std::string>& lines);
  // Removes the album pictures that AlbumPaths does not name.
  void RemoveUnlistedPictures();
  // Keeps a damaged file beside the original for the player and recreates the default.
  void SetAside(const std::string& path, const std::string& why);
  void Initialise(bool reset);
  // Creates slot file i when it is missing (every one under a reset) and reads it.
  void InitialiseSlotFile(size_t i, bool reset);
  // The rows' indexes and the ring (-1) in their steps.
  static std::vector<int> Steps();
  void NoteUnwritable(const std::string& name, const std::string& why);
  void ReportUnwritable();
  // Files that are there but could not be read: never written over in this run.
  std::set<std::string> locked_;
  std::vector<std::string> unwritten_;  // not yet reported
  std::string unwritten_why_;
  bool unwritable_reported_ = false;
  bool pausing_ = false;                        // the open activity saves for a pause or the quit
  std::vector<std::function<void()>> pending_;  // SaveLater's, oldest first
  long long first_write_frame_ = 0;             // none in the frame that asked
};

}  // namespace game
