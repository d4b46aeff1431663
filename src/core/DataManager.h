#pragma once
#include <array>
#include <cstdint>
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
  struct RingData {
    std::int32_t ColorIndex = 0;
    std::int32_t ShapeIndex = 0;
    std::int32_t BigStoneIndex = 0;
    std::vector<eng::Vec3> SmallStonesPositions;   // x, y on the ring; z the stone's kind
    std::vector<eng::Vec2> SmallStonesParameters;  // scale, rotation in degrees

    // The ring's catalogue holds colours, shapes and big stones 0 to 8 and stones of kinds 1
    // to 8: a colour, shape or big stone outside reads as 0 (none chosen), and a stone of
    // another kind or with a number that is not finite is left out. How many were mended.
    int Mend();
  };

  static inline DataManager* instance = nullptr;

  std::string BrideDressupPath, BrideMakeupPath, NailsPath, Pers2Path, GroomPath, RingPath, SettingsPath,
      ScreenShootPath;
  bool ResetValuesOnPlay = false;
  // 0 bride dress-up, 1 bride makeup, 2 nails, 3 bridesmaid, 4 groom.
  std::array<std::vector<std::int32_t>, 5> Data;
  RingData Ring;
  std::vector<std::string> AlbumPaths;  // full paths, oldest first

  void SaveAllFiles();
  void CreateFile(const std::string& path);
  void LoadFile(const std::string& path, int ArrayIndex);
  void SaveFile(const std::string& path, int ArrayIndex);

  // Default contents of each save file, one entry per line.
  static std::vector<std::string> DefaultLines(const std::string& file_name);
  // How many values slot array `ArrayIndex` holds; a file with more or fewer is cut or padded.
  static int SlotCount(int ArrayIndex);
  // An album list line stands for the album picture of the same file name in the data
  // folder; anything else is refused (empty result).
  std::string AlbumPathFor(const std::string& line) const;
  // The number n of an album picture's path ".../albumFile<n>.png", or -1.
  static long long AlbumNumberOf(const std::string& path);
  // Writes "ScreenShoot.txt" from AlbumPaths now (deleting it when the album is empty): the
  // album's pictures are stored and deleted at once, so the list follows them at once, not at
  // the next pause. It is published before this returns and synced to the disk in the
  // background (pause and quit wait for that). False, with `why`, when it could not be written.
  bool WriteAlbumList(std::string* why = nullptr);
  // The album picture's file name a line names ("albumFile<digits>.png"), or empty.
  static std::string AlbumNameFor(const std::string& line);

  // The readers of the save files, on a file's text as read (also what the fuzz targets call).
  // The lines of a save file: split at any line ending, a leading byte-order mark dropped.
  static std::vector<std::string> LinesOf(std::string_view text);
  // The first `count` values of the first line; false when one of them is not a whole number.
  // `stored` is how many values the line holds.
  static bool ParseSlots(const std::vector<std::string>& lines, int count, std::vector<std::int32_t>& out,
                         size_t& stored);
  // A ring as written, its values outside the catalogue mended (`mended` counts them).
  static bool ParseRing(const std::vector<std::string>& lines, RingData& out, int& mended);
  // The four settings lines: the stored ads choice, first time playing, sound and music volumes.
  struct SettingsLines {
    std::int32_t personalized = 0, first_time = 0;
    float sound = 0, music = 0;
  };
  static bool ReadSettings(const std::vector<std::string>& lines, SettingsLines& out);

  void created() override;
  void first_frame() override;
  void application_pause(bool paused) override;
  void application_quit() override;
  const char* type_name() const override { return "DataManager"; }

 private:
  static std::string NameOf(const std::string& path);
  bool Write(const std::string& path, const std::vector<std::string>& lines);
  eng::FileRead ReadLines(const std::string& path, std::vector<std::string>& lines);
  // Values no item of the owning catalogue stands for become -1; how many did.
  int ClearForeignValues(int ArrayIndex);
  bool ParseSettings(const std::vector<std::string>& lines);
  void LoadAlbum(const std::vector<std::string>& lines);
  // Keeps a damaged file beside the original for the player and recreates the default.
  void SetAside(const std::string& path, const std::string& why);
  void Initialise(bool reset);
  void NoteUnwritable(const std::string& name, const std::string& why);
  void ReportUnwritable();
  // Files that are there but could not be read: never written over in this run.
  std::set<std::string> locked_;
  std::vector<std::string> unwritten_;  // not yet reported
  std::string unwritten_why_;
  bool unwritable_reported_ = false;
};

}  // namespace game
