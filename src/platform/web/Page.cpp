#include "platform/web/Page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/Files.h"

// The page's side of these lives in web/index.html (Module.saves, the asset list).

// clang-format off
// A synchronous request on a worker: the page's main thread may never wait for the network.
// Returns the bytes in memory the caller frees, null when there are none.
EM_JS(void*, wedding_fetch_sync, (const char* url, int* size), {
  if (!ENVIRONMENT_IS_PTHREAD) return 0;
  try {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', UTF8ToString(url), false);
    xhr.responseType = 'arraybuffer';
    xhr.send(null);
    if (xhr.status !== 200 || !xhr.response) return 0;
    var bytes = new Uint8Array(xhr.response);
    var ptr = _malloc(Math.max(1, bytes.length));
    if (!ptr) return 0;
    HEAPU8.set(bytes, ptr);
    HEAP32[size >> 2] = bytes.length;
    return ptr;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace eng::web {

namespace {
constexpr std::string_view kAssets = "/assets/";
}

bool fetch_asset(const std::string& file) {
  if (!file.starts_with(kAssets) || file.find("..") != std::string::npos) return false;
  if (file_exists(file)) return true;
  const std::string url = "assets/" + file.substr(kAssets.size());
  int size = 0;
  std::unique_ptr<void, decltype(&std::free)> bytes(wedding_fetch_sync(url.c_str(), &size), &std::free);
  if (!bytes) return false;
  const auto slash = file.find_last_of('/');
  if (!make_folders(file.substr(0, slash))) return false;
  return write_file_atomically(file, {static_cast<const char*>(bytes.get()), static_cast<size_t>(size)});
}

bool open_in_new_tab(const std::string& url) {
  // With "noopener" the browser hands back no window, opened or not: there is nothing to ask.
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  return true;
}

bool download(const std::string& name, std::string_view bytes) {
  return MAIN_THREAD_EM_ASM_INT(
             {
               try {
                 var data = HEAPU8.slice($1, $1 + $2);
                 var url = URL.createObjectURL(new Blob([data], {
                   type:
                     'image/png'
                 }));
                 var a = document.createElement('a');
                 a.href = url;
                 a.download = UTF8ToString($0);
                 document.body.appendChild(a);
                 a.click();
                 a.remove();
                 setTimeout(
                     function() { URL.revokeObjectURL(url); }, 60000);
                 return 1;
               } catch (e) {
                 return 0;
               }
             },
             name.c_str(), bytes.data(), bytes.size()) != 0;
}

bool saves_changed() {
  return MAIN_THREAD_EM_ASM_INT({ return Module.saves && Module.saves.changed ? 1 : 0; }) != 0;
}

void sync_saves() {
  MAIN_THREAD_EM_ASM({
    if (Module.saves) Module.saves.sync();
  });
}

bool saves_syncing() {
  return MAIN_THREAD_EM_ASM_INT({ return Module.saves && Module.saves.busy ? 1 : 0; }) != 0;
}

void first_frame() {
  MAIN_THREAD_EM_ASM({
    if (Module.firstFrame) Module.firstFrame();
  });
}

void game_ended() {
  MAIN_THREAD_EM_ASM({
    if (Module.ended) Module.ended();
  });
}

}  // namespace eng::web
