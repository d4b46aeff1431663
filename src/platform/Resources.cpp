#include "platform/Resources.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"

namespace eng {

// Lives here because Routine.h only forward declares LoadRequest and cannot call done() itself.
bool load_finished(const LoadRequest& request) { return request.done(); }

bool Resources::read_sprite_index(std::string_view text, std::map<std::string, Vec2>& pivots, std::string& error) {
  try {
    const auto j = nlohmann::json::parse(text);
    for (auto it = j.begin(); it != j.end(); ++it)
      pivots[it.key()] = {it.value().at(0).get<float>(), it.value().at(1).get<float>()};
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

Resources::Resources(std::string assets_dir, Log& log) : dir_(std::move(assets_dir)), log_(log) {
  std::string text, error;
  const std::string index = dir_ + "/sprites.json";
  if (file_exists(index) && read_whole_file(index, text) && !read_sprite_index(text, pivots_, error))
    log_.error("The sprite index " + index + " is damaged: " + error);
    // One heap for every thread: the worker's decodes land where the main thread's frees left
    // room, and give_back_memory() reaches all of it (a thread's own heap keeps its free end).
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 1);
#endif
  thread_ = std::thread([this] { worker(); });
  packer_ = std::thread([this] { packer(); });
}

Resources::~Resources() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  pack_wake_.notify_all();
  thread_.join();
  packer_.join();
}

std::string Resources::file_for(const std::string& path, const char* extension) const {
  return dir_ + "/" + path + extension;
}

static bool safe_path(const std::string& path) {
  // Two dots are refused anywhere, so a name such as "a..b" fails as well as "../b".
  return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

// Which file a name leads to, and which version of it: a file replaced by a save (a new file
// renamed over it) or written again reads differently. Empty when there is no such file.
static std::string file_identity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// What the renderer asks of a picture the first time it draws it, worked out where the
// picture is decoded (on the worker, for loads ahead) rather than in the frame that shows it.
static void look_over(const Texture& tex) {
  tex.opaque();
  tex.content();
}

// Reads and decodes a picture file; `identity` is taken before the read, so a file changed
// during it never matches afterwards.
static Resources::PictureFile decode_file(const std::string& path, std::string* identity) {
  Resources::PictureFile out;
  if (identity) *identity = file_identity(path);
  Bytes bytes;
  const FileRead read = read_file(path, bytes, kPictureFileCap);
  if (!read) {
    out.missing = read.status == FileRead::Status::Missing;
    out.unreadable = read.unreadable();
    out.error = read.error;
    return out;
  }
  out.texture = decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &out.error);
  if (out.texture) {
    look_over(*out.texture);
    // Until a painter reads it back, the renderer's copy can be its only one.
    out.texture->renderer_may_hold = true;
  }
  return out;
}

std::shared_ptr<Sprite> Resources::make_sprite(const std::string& path, std::unique_ptr<Texture> tex) {
  tex->name = path;
  tex->renderer_may_hold = true;  // a cached picture is only read back by a painter, if ever
  const auto it = pivots_.find(path);
  const Vec2 pivot = it != pivots_.end() ? it->second : Vec2{tex->width() / 2.f, tex->height() / 2.f};
  auto sprite = Sprite::whole(std::shared_ptr<Texture>(std::move(tex)), pivot);
  sprite->path = path;
  cache_[path] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Resources::load_sprite(const std::string& path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  if (!safe_path(path)) {
    log_.warning("Refused the resource path \"" + path + "\"");
    return nullptr;
  }
  if (strict_ && !(scene_pictures_.count(path) && (!fetcher_ || fetched_.count(path))))
    log_.error("Synchronous load of a picture not fetched: " + path);
  const std::string file = file_for(path, ".png");
  Bytes bytes;
  std::string error;
  if (!file_exists(file)) {
    log_.warning("Missing picture \"" + path + "\" (" + file + ")");
    return nullptr;
  }
  if (!read_whole_file(file, bytes, &error)) {
    log_.warning("Cannot read picture \"" + path + "\": " + error);
    return nullptr;
  }
  auto tex = decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error);
  if (tex) look_over(*tex);
  if (!tex) {
    log_.warning("Damaged picture \"" + path + "\" (" + file + "): " + error);
    return nullptr;
  }
  decoded_in_place_.push_back(path);
  return make_sprite(path, std::move(tex));
}

std::shared_ptr<LoadRequest> Resources::load_sprite_async(const std::string& path) { return start_load(path, false); }

// Cached pictures get no request, so the result can be shorter than `paths` and must not be
// matched to it by index.
std::vector<std::shared_ptr<LoadRequest>> Resources::prefetch(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<LoadRequest>> out;
  for (const std::string& path : paths)
    if (!cache_.count(path)) out.push_back(start_load(path, true));
  return out;
}

// Settled means no decoding is left, done means the caller may go on. A refused path is settled
// without a sprite and still passes through waiting_, so a routine awaiting it is released at the
// next pump instead of hanging.
std::shared_ptr<LoadRequest> Resources::start_load(const std::string& path, bool prefetch) {
  auto req = std::make_shared<LoadRequest>();
  req->path_ = path;
  req->prefetch_ = prefetch;
  if (auto it = cache_.find(path); it != cache_.end()) {
    req->sprite_ = it->second;
    req->settled_ = true;
    if (waiting_.empty()) {
      req->done_ = true;
      return req;
    }
    waiting_.push_back(req);
    return req;
  }
  waiting_.push_back(req);
  if (!safe_path(path)) {
    log_.warning("Refused the resource path \"" + path + "\"");
    req->settled_ = true;
    return req;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(req);
  }
  wake_.notify_one();
  return req;
}

void Resources::worker() {
  for (;;) {
    std::shared_ptr<LoadRequest> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || trim_ || !jobs_.empty(); });
      if (stop_) return;
      if (jobs_.empty()) {
        trim_ = false;
        lock.unlock();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        continue;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++busy_;
      current_ = job.get();
#ifdef __linux__
      // Once only: raising it again would need a privilege.
      if (!wait_for_worker_ && !worker_lowered_) worker_lowered_ = setpriority(PRIO_PROCESS, 0, 19) == 0;
#endif
    }
    if (job->file_) {
      std::string identity;
      PictureFile f = decode_file(job->path_, &identity);
      std::lock_guard lock(mutex_);
      job->decoded_ = std::move(f.texture);
      job->error_ = std::move(f.error);
      job->unreadable_ = f.unreadable;
      job->missing_ = f.missing;
      job->identity_ = std::move(identity);
      job->file_ready_ = true;
      --busy_;
      current_ = nullptr;
      idle_.notify_all();
      continue;
    }
    const std::string file = file_for(job->path_, ".png");
    Bytes bytes;
    std::string error;
    std::unique_ptr<Texture> tex;
    if (fetcher_ && !fetcher_(file, error)) {
      if (error.empty()) error = "missing";  // a failed fetch reads as a missing file
    } else if (job->fetch_only_) {
      // readable now, nothing to decode
    } else if (!file_exists(file)) {
      error = "missing";
    } else if (read_whole_file(file, bytes, &error)) {
      tex = decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error);
      if (tex) look_over(*tex);
    }
    std::lock_guard lock(mutex_);
    job->decoded_ = std::move(tex);
    job->error_ = error;
    decoded_.push_back(std::move(job));
    --busy_;
    current_ = nullptr;
    idle_.notify_all();
  }
}

// False while an ordinary load or the oldest prefetch is queued or being decoded. With A ordinary
// and P1, P2 prefetched, it waits for A and P1 but not P2. Player's files count as prefetches and
// are never the oldest, as they are not in waiting_.
bool Resources::decoded_for_this_pump(const LoadRequest* oldest_prefetch) const {
  if (current_ && (!current_->prefetch_ || current_ == oldest_prefetch)) return false;
  for (const auto& job : jobs_)
    if (!job->prefetch_ || job.get() == oldest_prefetch) return false;
  return true;
}

void Resources::run_on_worker(std::function<void()> work, std::function<void()> then) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({std::move(work), std::move(then)});
  }
  pack_wake_.notify_one();
}

void Resources::packer() {
  // Nothing waits for this work: at the lowest priority it takes only the time the frames and
  // the loads leave, on one core as well.
  setpriority(PRIO_PROCESS, 0, 19);
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      pack_wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
      if (stop_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task.work();
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(task));
  }
}

std::shared_ptr<Sprite> Resources::cached(const std::string& path) const {
  const auto it = cache_.find(path);
  return it != cache_.end() ? it->second : nullptr;
}

void Resources::pump() {
  std::deque<std::shared_ptr<LoadRequest>> finished;
  std::deque<Task> worked;
  {
    std::unique_lock lock(mutex_);
    if (wait_for_worker_) {
      // Every load started is finished, but of the prefetches only the oldest: which pictures
      // are ready at a frame never depends on the worker's speed.
      const LoadRequest* oldest = nullptr;
      for (const auto& r : waiting_)
        if (r->prefetch_ && !r->settled_) {
          oldest = r.get();
          break;
        }
      idle_.wait(lock, [this, oldest] { return decoded_for_this_pump(oldest); });
      for (auto it = decoded_.begin(); it != decoded_.end();) {
        if (!(*it)->prefetch_ || it->get() == oldest) {
          finished.push_back(std::move(*it));
          it = decoded_.erase(it);
        } else {
          ++it;
        }
      }
    } else {
      finished.swap(decoded_);
    }
    for (const auto& r : waiting_)
      if (r->file_ && r->file_ready_ && !r->settled_) {
        r->settled_ = true;
        if (r->decoded_) arrived_files_.push_back(r);
      }
    // The work handed over is followed up once done, never waited for, fixed steps or not:
    // none of it shows, and a frame that waited would wait for every layer a reset packs.
    worked.swap(finished_);
  }
  for (Task& task : worked)
    if (task.then) task.then();
  for (auto& req : finished) {
    req->settled_ = true;
    if (fetcher_) fetched_.insert(req->path_);
    if (req->fetch_only_) {
      // A failed fetch warns when the picture is loaded, as a missing file does.
      fetching_.erase(req->path_);
      continue;
    }
    if (req->decoded_) {
      if (auto it = cache_.find(req->path_); it != cache_.end())
        req->sprite_ = it->second;  // loaded meanwhile by another request
      else
        arrived_.push_back((req->sprite_ = make_sprite(req->path_, std::move(req->decoded_)))->texture);
    } else {
      log_.warning("Cannot load picture \"" + req->path_ + "\": " + req->error_);
    }
  }
  // Every request finishes at a pump, in the order started, even one served from the cache.
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (!(*it)->settled_) {
      ++it;
      continue;
    }
    (*it)->done_ = true;
    it = waiting_.erase(it);
  }
}

bool Resources::pending() const { return !waiting_.empty(); }

std::vector<std::shared_ptr<LoadRequest>> Resources::fetch_ahead(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<LoadRequest>> out;
  if (!fetcher_) return out;
  {
    std::lock_guard lock(mutex_);
    for (const std::string& path : paths) {
      if (auto it = fetching_.find(path); it != fetching_.end()) {
        out.push_back(it->second);
        continue;
      }
      if (cache_.count(path) || fetched_.count(path) || !safe_path(path)) continue;
      auto req = std::make_shared<LoadRequest>();
      req->path_ = path;
      req->fetch_only_ = true;
      fetching_[path] = req;
      waiting_.push_back(req);
      jobs_.push_back(req);
      out.push_back(req);
    }
  }
  wake_.notify_one();
  return out;
}

void Resources::set_scene_pictures(const std::vector<std::string>& paths) {
  scene_pictures_ = {paths.begin(), paths.end()};
}

std::vector<std::shared_ptr<Texture>> Resources::take_arrived() {
  std::vector<std::shared_ptr<Texture>> out;
  // A picture file awaited at once, as the scene takes it next. It is held by its request
  // until then; the pointer keeps the request.
  for (auto& job : std::exchange(arrived_files_, {}))
    if (job->decoded_) out.push_back(std::shared_ptr<Texture>(job, job->decoded_.get()));
  // Of the cache's, one a call: each copy costs about a frame's memory work, and a worker that
  // decoded several between two frames would otherwise make one frame pay for all of them.
  while (!arrived_.empty()) {
    std::shared_ptr<Texture> next = std::move(arrived_.front());
    arrived_.erase(arrived_.begin());
    if (next.use_count() > 1) {  // else released meanwhile: nothing will show it
      out.push_back(std::move(next));
      break;
    }
  }
  return out;
}

void Resources::prefetch_files(const std::vector<std::string>& paths) {
  {
    std::lock_guard lock(mutex_);
    for (auto it = files_.begin(); it != files_.end();) {
      const auto& job = it->second;
      // One awaited since the last call is for the scene still open, which may read it yet.
      if (std::exchange(job->awaited_, false)) {
        ++it;
        continue;
      }
      // Not taken: the scene they were for did not come. An awaited decode still finishes for
      // its request.
      auto queued = std::find(jobs_.begin(), jobs_.end(), job);
      if (queued != jobs_.end() && job->prefetch_) jobs_.erase(queued);
      it = files_.erase(it);
    }
    for (const std::string& path : paths) {
      if (path.empty() || path.front() != '/' || files_.count(path)) continue;
      auto job = std::make_shared<LoadRequest>();
      job->path_ = path;
      job->prefetch_ = true;
      job->file_ = true;
      files_[path] = job;
      jobs_.push_back(job);
    }
  }
  wake_.notify_one();
}

std::shared_ptr<LoadRequest> Resources::load_picture_file_async(const std::string& path) {
  std::shared_ptr<LoadRequest> job;
  {
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(path); it != files_.end()) {
      job = it->second;
    } else if (!path.empty() && path.front() == '/') {
      job = std::make_shared<LoadRequest>();
      job->path_ = path;
      job->file_ = true;
      files_[path] = job;
    }
    if (job && !job->file_ready_ && job.get() != current_) {
      // After what is awaited already, before what is only decoded ahead.
      if (auto queued = std::find(jobs_.begin(), jobs_.end(), job); queued != jobs_.end()) jobs_.erase(queued);
      job->prefetch_ = false;
      jobs_.insert(std::find_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return j->prefetch_; }), job);
    }
    if (job) job->prefetch_ = false, job->awaited_ = true;
  }
  wake_.notify_one();
  if (!job) {  // no file of the player's: read_picture_file() says what is wrong with it
    job = std::make_shared<LoadRequest>();
    job->path_ = path;
    job->settled_ = true;
  }
  // Done at a pump even when decoded already: the pump hands the picture to the renderer.
  if (!job->done_) waiting_.push_back(job);
  return job;
}

Resources::PictureFile Resources::read_picture_file(const std::string& path) {
  std::shared_ptr<LoadRequest> job;
  {
    std::unique_lock lock(mutex_);
    if (auto it = files_.find(path); it != files_.end()) {
      job = std::move(it->second);
      files_.erase(it);
      auto queued = std::find(jobs_.begin(), jobs_.end(), job);
      if (queued != jobs_.end() && !wait_for_worker_ && job->prefetch_) {
        // Not started, nor awaited: sooner read here than after the jobs before it.
        jobs_.erase(queued);
        job.reset();
      } else {
        // With fixed frame steps what a frame decodes never depends on the worker's speed.
        idle_.wait(lock, [&job] { return job->file_ready_; });
      }
    }
  }
  if (job && !job->identity_.empty() && job->identity_ == file_identity(path)) {
    PictureFile out;
    out.texture = std::move(job->decoded_);
    out.unreadable = job->unreadable_;
    out.missing = job->missing_;
    out.error = std::move(job->error_);
    return out;
  }
  decoded_in_place_.push_back(path);
  return decode_file(path, nullptr);
}

// Texts are not cached: each call reads the file again on the calling thread.
std::optional<std::string> Resources::load_text(const std::string& path) {
  if (!safe_path(path)) {
    log_.warning("Refused the resource path \"" + path + "\"");
    return std::nullopt;
  }
  std::string text, error;
  const std::string file = file_for(path, ".txt");
  if (!file_exists(file) || !read_whole_file(file, text, &error)) {
    log_.warning("Missing text \"" + path + "\" (" + file + ")");
    return std::nullopt;
  }
  return text;
}

size_t Resources::release_unused() {
  size_t n = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A count of one means the cache is the last holder. A LoadRequest that is still held counts
    // as a user, which is why prefetch requests keep their pictures from being released here.
    if (it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

void Resources::give_back_memory() {
  {
    std::lock_guard lock(mutex_);
    trim_ = true;
  }
  wake_.notify_one();
}

}  // namespace eng
