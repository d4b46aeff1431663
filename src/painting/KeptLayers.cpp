#include "painting/KeptLayers.h"

#include <algorithm>

#include "painting/SwipeTrail.h"
#include "platform/Engine.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

namespace game {

std::shared_ptr<KeptLayers> KeptLayers::Keep(eng::Engine& engine,
                                             const std::vector<std::shared_ptr<eng::Texture>>& layers,
                                             const std::vector<std::shared_ptr<eng::Texture>>& goes_on) {
  auto kept = std::make_shared<KeptLayers>();
  kept->layers_.resize(layers.size());
  const eng::Texture* painting = SwipeTrail::instance ? SwipeTrail::instance->TargetTexture.get() : nullptr;
  std::vector<size_t> held;  // read back from the renderer later, one a frame
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::shared_ptr<eng::Texture>& tex = layers[i];
    if (!tex) continue;
    Layer& layer = kept->layers_[i];
    layer.set = true;
    layer.name = tex->name;
    const auto picture = engine.resources().cached(tex->name);
    if (picture && picture->texture == tex) {
      layer.picture = tex->name;
      continue;
    }
    // What may still be painted on is copied now. A texture nothing paints on any more is kept
    // as it is; one whose pixels the renderer holds is read back where the renderer is, at the
    // frames after the press, one a frame: each read is a frame's worth of memory work.
    const bool goes_on_painted =
        tex.get() == painting || std::find(goes_on.begin(), goes_on.end(), tex) != goes_on.end();
    if (goes_on_painted) {
      layer.raw = eng::Texture::copy_of(*tex);
    } else {
      layer.raw = tex;
      if (tex->renderer_may_hold || tex->held_by_renderer()) {
        held.push_back(i);
        continue;
      }
    }
    Pack(engine, kept, i);
  }
  if (!held.empty()) ReadBackThenPack(engine, kept, std::move(held));
  return kept;
}

void KeptLayers::Pack(eng::Engine& engine, const std::shared_ptr<KeptLayers>& kept, size_t i) {
  const eng::Texture* pixels = kept->layers_[i].raw.get();
  engine.resources().run_on_worker(
      [kept, i, pixels] {
        eng::Bytes png = eng::encode_png(*pixels);
        std::lock_guard lock(kept->mutex_);
        kept->layers_[i].png = std::move(png);
        kept->layers_[i].packed = true;
      },
      [kept, i] {
        std::lock_guard lock(kept->mutex_);
        Layer& done = kept->layers_[i];
        if (done.packed && !done.png.empty()) done.raw.reset();
      });
}

void KeptLayers::ReadBackThenPack(eng::Engine& engine, const std::shared_ptr<KeptLayers>& kept,
                                  std::vector<size_t> held) {
  // Nothing to do on the worker: what follows runs on this thread at a later pump.
  engine.resources().run_on_worker([] {},
                                   [&engine, kept, held = std::move(held)]() mutable {
                                     const size_t i = held.front();
                                     held.erase(held.begin());
                                     {
                                       std::lock_guard lock(kept->mutex_);
                                       Layer& layer = kept->layers_[i];
                                       if (layer.raw && !layer.packed) layer.raw = eng::Texture::copy_of(*layer.raw);
                                     }
                                     Pack(engine, kept, i);
                                     if (!held.empty()) ReadBackThenPack(engine, kept, std::move(held));
                                   });
}

std::vector<std::shared_ptr<eng::Texture>> KeptLayers::Unpack(eng::Engine& engine) const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<eng::Texture>> out(layers_.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& layer = layers_[i];
    if (!layer.set) continue;
    if (!layer.picture.empty()) {
      const auto sprite = engine.resources().load_sprite(layer.picture);
      out[i] = sprite ? sprite->texture : nullptr;
      continue;
    }
    std::shared_ptr<eng::Texture> tex;
    if (layer.raw) {
      // Still being read back or packed, or just done: the worker may be reading these pixels.
      tex = eng::Texture::copy_of(*layer.raw);
    } else if (auto decoded = eng::decode_png({reinterpret_cast<const char*>(layer.png.data()), layer.png.size()})) {
      tex = std::shared_ptr<eng::Texture>(std::move(decoded));
    }
    if (!tex) continue;
    tex->name = layer.name;
    out[i] = std::move(tex);
  }
  return out;
}

size_t KeptLayers::Bytes() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const Layer& layer : layers_) {
    n += layer.name.size() + layer.picture.size() + layer.png.size();
    if (layer.raw) n += static_cast<size_t>(layer.raw->width()) * layer.raw->height() * sizeof(eng::Color32);
  }
  return n;
}

bool KeptLayers::Packed() const {
  std::lock_guard lock(mutex_);
  return std::none_of(layers_.begin(), layers_.end(), [](const Layer& l) { return l.raw != nullptr; });
}

}  // namespace game
