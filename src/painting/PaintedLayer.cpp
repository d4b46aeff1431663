/*
 * Checks a painted layer's size against its pictures, and writes or deletes the layer's file.
 * SavePaintedLayer puts the work in a closure and hands it to the save store when there is one,
 * otherwise runs it on the spot; failures are logged and reported to DataManager from inside the
 * closure.
 */
#include "painting/PaintedLayer.h"

#include "core/DataManager.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Texture.h"

namespace game {

std::string PaintedSizeFault(const eng::Texture& painted, const eng::Texture& pictures) {
  if (painted.width() == pictures.width() && painted.height() == pictures.height()) return {};
  // A 512 x 512 layer with 1024 x 1024 pictures gives "512 x 512, not the 1024 x 1024 of its
  // pictures".
  return std::to_string(painted.width()) + " x " + std::to_string(painted.height()) + ", not the " +
         std::to_string(pictures.width()) + " x " + std::to_string(pictures.height()) + " of its pictures";
}

void SavePaintedLayer(eng::Engine& engine, const std::string& file, std::shared_ptr<eng::Texture> painted, bool remove,
                      const std::string& what) {
  // A missing texture alone never deletes a file; the caller has to ask for that with remove.
  if (!painted && !remove) return;
  // Published at once and synced to the disk in the background: pause and quit wait for that,
  // and a frame that encodes a layer has no room for a sync as well.
  auto write = [&engine, file, painted = std::move(painted), what] {
    // The engine is held by reference and must outlive a waiting save. The texture is shared, not
    // copied, so paint added before the save runs goes into the file too.
    auto& data = engine.data();
    if (painted) {
      std::string error;
      const eng::Bytes png = eng::encode_png(*painted, {}, &error);
      if (png.empty() ||
          !data.write_bytes(file, {reinterpret_cast<const char*>(png.data()), png.size()}, eng::Sync::Later)) {
        // An encoder error is kept; only when there is none does the data folder's own error
        // explain the failure.
        if (error.empty()) error = data.last_error();
        engine.log().error(what + " " + file + " cannot be written (" + error + "); the old file stays");
        if (DataManager::instance) DataManager::instance->WorkNotKept();
      }
    } else if (data.exists(file) && !data.remove(file)) {
      engine.log().error(what + " " + file + " cannot be deleted: " + data.last_error());
      if (DataManager::instance) DataManager::instance->WorkNotKept();
    }
  };
  if (DataManager::instance)
    DataManager::instance->SaveLater(std::move(write));
  else
    write();
}

}  // namespace game
