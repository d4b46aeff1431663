#pragma once
#include <string>
#include <string_view>

// What the browser's page does for the engine layer: its files in IndexedDB, its downloads,
// its tabs and its server. Only the browser build has these.
namespace eng::web {

// Brings an asset file the page has not fetched yet from the server beside the page into the
// file system, written whole or not at all. Only a thread of the game's own can wait for the
// network: on the page's main thread, and when the server has no such file, false.
bool fetch_asset(const std::string& file);

// Opens a link in a new tab (the link already checked by the caller).
bool open_in_new_tab(const std::string& url);

// Offers `bytes` to the player as a downloaded file named `name`.
bool download(const std::string& name, std::string_view bytes);

// The data and preferences folders live in IndexedDB through the page's file system: a change
// there is kept only once a sync has written it out.
bool saves_changed();  // a change not yet handed to a sync
void sync_saves();     // hands every change so far to a sync (one at a time; the page queues)
bool saves_syncing();  // a sync has not called back yet

// The game's first frame is on the page: the page fetches the rest of the assets.
void first_frame();

// The game has ended (it quit): the page says so.
void game_ended();

}  // namespace eng::web
