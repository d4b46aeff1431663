#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace eng {

class Log;

// An asynchronous load: decoded on the worker thread, finished on the main thread when the
// engine pumps (once per frame). Await it in a routine with until([r] { return r->done(); }).
class LoadRequest {
 public:
  bool done() const { return done_; }
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }  // null when it failed
  const std::string& path() const { return path_; }

 private:
  friend class Resources;
  std::string path_;
  bool done_ = false;
  bool settled_ = false;  // decoded (or nothing to decode); done at the next pump
  bool prefetch_ = false;
  bool fetch_only_ = false;  // the file made readable, nothing decoded
  std::shared_ptr<Sprite> sprite_;
  std::unique_ptr<Texture> decoded_;  // handed over by the worker
  std::string error_;
  // A picture file of the player's (by absolute path), handed over by read_picture_file.
  bool file_ = false;
  bool file_ready_ = false;
  bool awaited_ = false;  // by load_picture_file_async() since the last prefetch_files()
  bool unreadable_ = false;
  bool missing_ = false;
  std::string identity_;  // what the file was when the worker read it
};

// Pictures and texts by resource path: "Dressup/Bride/7" is assets/Dressup/Bride/7.png (or
// .txt for texts). Loaded sprites stay cached until release_unused() finds nothing using them.
class Resources {
 public:
  Resources(std::string assets_dir, Log& log);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::string& assets_dir() const { return dir_; }
  // The pivots of the sprite index ("sprites.json" of the assets: each picture's resource path
  // and its pivot in pixels from the lower-left corner), as far as its text can be read; false,
  // with `error`, when it is damaged.
  static bool read_sprite_index(std::string_view text, std::map<std::string, Vec2>& pivots, std::string& error);
  std::string file_for(const std::string& path, const char* extension) const;

  // Null, and a warning naming the path, when the picture is missing or damaged.
  std::shared_ptr<Sprite> load_sprite(const std::string& path);
  // A picture already in the cache is done at once, unless an earlier request is still
  // waiting: requests finish in the order they were made.
  std::shared_ptr<LoadRequest> load_sprite_async(const std::string& path);
  // Decodes pictures on the worker into the cache ahead of their use, so loads of them later
  // are done at once. With fixed frame steps one of them finishes at each pump, so no frame
  // waits for more than one decode.
  // Hold the requests until the pictures have someone else to hold them.
  std::vector<std::shared_ptr<LoadRequest>> prefetch(const std::vector<std::string>& paths);
  // Pictures of the player's own (painted layers, album pictures) by absolute file path,
  // decoded on the worker ahead of their use. read_picture_file() hands such a decode over
  // once, and only while the file is the one that was decoded (same file, size and time);
  // otherwise it reads and decodes the file at once. Never cached: the caller owns the
  // picture and may paint on it. Decodes not taken by the next prefetch_files() are dropped.
  void prefetch_files(const std::vector<std::string>& paths);
  // Null `texture` when the picture cannot be had: nothing has the name (`missing`), it is
  // there but was not read (`unreadable`: not a regular file, larger than kPictureFileCap,
  // an error), or it is no picture (neither). An unreadable file may still hold the player's
  // picture: it is left as it is.
  struct PictureFile {
    std::unique_ptr<Texture> texture;
    bool missing = false;
    bool unreadable = false;
    std::string error;
  };
  PictureFile read_picture_file(const std::string& path);
  // The same file's decode for a routine to await, so that the read_picture_file() after it
  // neither waits nor decodes: the worker takes it before the pictures only decoded ahead (a
  // decode prefetch_files() started is taken over). Done at a pump once decoded, never at once,
  // as the pump hands the picture to take_arrived() first; with fixed frame steps at the next.
  std::shared_ptr<LoadRequest> load_picture_file_async(const std::string& path);
  std::optional<std::string> load_text(const std::string& path);
  // Finishes asynchronous loads whose decoding is done. Called by the engine every frame.
  void pump();
  // With fixed frame steps (headless runs, tests) a load started in one frame is finished at
  // the next pump, however long the worker takes, so a run replays frame for frame. Frames that
  // do not wait for it leave the worker only the time they do not use (from its next job on): a
  // decode on their core would otherwise stretch the frame beside it by the scheduler's slice.
  void set_wait_for_worker(bool on) {
    std::lock_guard lock(mutex_);
    wait_for_worker_ = on;
  }
  // Drops cached sprites that nothing else holds. Returns how many were released.
  size_t release_unused();
  // Hands the pages that freed memory leaves behind back to the system (the allocator keeps
  // them otherwise, and a scene's pictures are big): worth it once a scene's are gone. On the
  // worker, between decodes, as it takes several milliseconds.
  void give_back_memory();
  // The pictures asynchronous loads brought into the cache, for the renderer to copy ahead of
  // their first frame: one at each call, the oldest first, and every picture file awaited
  // since the last call whose decode is not yet handed over.
  std::vector<std::shared_ptr<Texture>> take_arrived();
  size_t cached() const { return cache_.size(); }
  // The pictures load_sprite() and read_picture_file() decoded on the calling thread since the
  // last call: each one is a frame's wait that a preload list could have saved.
  std::vector<std::string> take_decoded_in_place() { return std::exchange(decoded_in_place_, {}); }
  bool pending() const;
  // Work no load waits for (packing a picture away): `work` runs on a thread of its own at the
  // lowest priority, in the order given, and `then` on this thread at the first pump after it,
  // where what `work` made can be taken and what it read let go. No pump waits for it, with
  // fixed frame steps either: nothing of it may show.
  void run_on_worker(std::function<void()> work, std::function<void()> then = {});
  // The cached picture of this path, null when it is not cached: nothing is loaded.
  std::shared_ptr<Sprite> cached(const std::string& path) const;

  // Where picture files must be fetched before anything can read them (a browser's, from the
  // page's server), the backend gives a fetcher: called on the worker with a picture's
  // file (file_for(path, ".png")) before a background load reads it, it returns once the file
  // is readable, or false with `error`, which then reads as a missing file. Without one, as on
  // the desktop, every file already is. Set before the first load.
  using Fetcher = std::function<bool(const std::string& file, std::string& error)>;
  void set_fetcher(Fetcher fetch) { fetcher_ = std::move(fetch); }
  // Makes the files of these pictures readable ahead of their use without decoding them: the
  // worker fetches them after the decodes asked before. Without a fetcher there is nothing to
  // wait for and no request. A request is done once its file is there or its fetch failed.
  std::vector<std::shared_ptr<LoadRequest>> fetch_ahead(const std::vector<std::string>& paths);
  // The pictures the current scene may load synchronously (every picture it can load). In strict
  // mode a synchronous load of a picture outside them, or, with a fetcher, of one not fetched
  // yet, is logged as an error: a browser could not read it.
  void set_scene_pictures(const std::vector<std::string>& paths);
  void set_strict(bool on) { strict_ = on; }

 private:
  std::shared_ptr<Sprite> make_sprite(const std::string& path, std::unique_ptr<Texture> tex);
  std::shared_ptr<LoadRequest> start_load(const std::string& path, bool prefetch);
  bool decoded_for_this_pump(const LoadRequest* oldest_prefetch) const;  // under the lock
  void worker();
  void packer();  // runs run_on_worker()'s work

  std::string dir_;
  Log& log_;
  std::map<std::string, Vec2> pivots_;  // from sprites.json: pixels from the lower-left corner
  std::map<std::string, std::shared_ptr<Sprite>> cache_;
  std::deque<std::shared_ptr<LoadRequest>> waiting_;  // started, not yet finished on main thread
  std::vector<std::shared_ptr<Texture>> arrived_;
  std::vector<std::shared_ptr<LoadRequest>> arrived_files_;
  std::vector<std::string> decoded_in_place_;
  std::map<std::string, std::shared_ptr<LoadRequest>> files_;  // prefetched, not yet taken
  Fetcher fetcher_;
  std::set<std::string> fetched_;                                 // files a fetch was tried for
  std::map<std::string, std::shared_ptr<LoadRequest>> fetching_;  // fetches not finished yet
  std::set<std::string> scene_pictures_;
  bool strict_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<LoadRequest>> jobs_;
  std::deque<std::shared_ptr<LoadRequest>> decoded_;
  struct Task {
    std::function<void()> work, then;
  };
  std::deque<Task> tasks_;     // waiting for the packer
  std::deque<Task> finished_;  // worked, `then` still to run
  std::condition_variable pack_wake_;
  std::thread packer_;
  bool stop_ = false;
  bool trim_ = false;  // give_back_memory() asked, not yet done
  bool wait_for_worker_ = false;
  bool worker_lowered_ = false;     // the worker runs at the lowest priority
  size_t busy_ = 0;                 // jobs taken by the worker and not yet handed back
  LoadRequest* current_ = nullptr;  // the job the worker is decoding
  std::condition_variable idle_;
  std::thread thread_;
};

}  // namespace eng
