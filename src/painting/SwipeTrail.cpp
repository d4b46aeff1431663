/*
 * Paints and wipes a layer's texture with round stamps under the tip of a dragged tool.
 * InitializeDraw or InitializeDemachiant prepares TargetTexture; while canDraw is set and the
 * pointer is held, every_frame stamps it, copying pixels from the source picture or, with
 * drawAlpha, turning them unpainted. On release HandOver puts the texture in the scene's list for
 * the category, then EndStroke records an undo step from what BeginStroke and KeepRows saved. A
 * release also disarms painting, so it has to be armed anew for each stroke.
 */
#include "painting/SwipeTrail.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/AudioManager.h"
#include "core/UndoSteps.h"
#include "painting/BrushScene.h"
#include "painting/ButtonsDetails.h"
#include "painting/SecondaryBtnController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace game {

namespace {

// Copies `from` into `to` (same size), every fully transparent pixel turned unpainted.
void CopyUnpainted(const eng::Texture& from, eng::Texture& to) {
  // Widened before multiplying, so a large texture cannot overflow int.
  const size_t n = static_cast<size_t>(to.width()) * to.height();
  const eng::Color32* src = from.data();
  eng::Color32* dst = to.data();
  for (size_t i = 0; i < n; ++i) dst[i] = src[i].a == 0 ? SwipeTrail::kUnpainted : src[i];
}

void TurnTransparentUnpainted(eng::Texture& tex) {
  eng::Color32* p = tex.data();
  const size_t n = static_cast<size_t>(tex.width()) * tex.height();
  for (size_t i = 0; i < n; ++i)
    if (p[i].a == 0) p[i] = SwipeTrail::kUnpainted;
}

bool SameSize(const eng::Texture& a, const eng::Texture& b) {
  return a.width() == b.width() && a.height() == b.height();
}

void ShowWhole(eng::Image* layer, const std::shared_ptr<eng::Texture>& tex) {
  if (!layer) return;
  layer->sprite = eng::Sprite::whole(tex, {0, 0});
}

}  // namespace

void SwipeTrail::created() {
  if (!instance) publish(instance);
  // Reference pixels per screen pixel, by height: a reference 2000 high on a screen 1000 high
  // gives 2. every_frame works it out again, so it follows a change of screen size.
  DifferenceMultiplyer = ScreenReferance.y / engine().screen_size().y;
}

BrushScene* SwipeTrail::Scene() const {
  return ButtonsDetails::instance ? ButtonsDetails::instance->Manager() : nullptr;
}

// Gives -1 while no ButtonsDetails is published; callers check for it before indexing the scene's
// list.
int SwipeTrail::Category() const {
  return ButtonsDetails::instance ? ButtonsDetails::instance->CurrentCategoryIndex : -1;
}

// Prepares a texture of the source's size to paint on. The tip and brush size are taken even when
// the rest is skipped, so picking up the same colour with another tool keeps the painting in
// progress.
void SwipeTrail::InitializeDraw(std::shared_ptr<eng::Texture> source, eng::Image* targetImage, eng::Object* tip,
                                int size, bool forced) {
  engine().log().info("start to initialize draw");
  Varf = tip;
  BrushSize = size;
  BrushScene* scene = Scene();
  const bool nails = scene && scene->IsNails();
  // Both hands' layers carry the same names: the salon asks for the layer itself.
  const bool same_target = !nails || (targetImage && targetImage == TargetImage);
  // Sources are told apart by name, not by pointer. A null source never stops here: it goes on to
  // drop the old target.
  if (!forced && SourceTexture && source && source->name == SourceTexture->name && same_target) return;

  SourceTexture = source;
  TargetImage = targetImage;
  // With no target texture every_frame stamps nothing, so a picture that failed to load leaves the
  // layer as it is.
  if (!source) {
    TargetTexture.reset();
    SourceTextureColors.clear();
    return;
  }
  TargetTexture = std::make_shared<eng::Texture>(source->width(), source->height());
  TargetTexture->name = "painted " + source->name;
  const int c = Category();
  auto* list = scene ? &scene->PaintedTextures() : nullptr;
  if (list && c >= 0 && c < static_cast<int>(list->size())) {
    std::shared_ptr<eng::Texture>& entry = (*list)[c];
    if (!nails) {
      if (!entry) {
        // The first stroke starts from what the layer shows: its default look, or nothing.
        const eng::Texture* shown = targetImage && targetImage->sprite ? targetImage->sprite->texture.get() : nullptr;
        if (shown && SameSize(*shown, *TargetTexture))
          CopyUnpainted(*shown, *TargetTexture);
        else
          TargetTexture->fill(kUnpainted);
        TargetTexture->apply();
        if (targetImage) targetImage->object().set_active(true);
        ShowWhole(targetImage, TargetTexture);
        // The list and the painter now share one texture, so stamps reach the entry even before
        // HandOver. BeginStroke allows for this case.
        entry = TargetTexture;
      } else {
        // The list keeps its texture until a stroke reveals something.
        if (SameSize(*entry, *TargetTexture))
          CopyUnpainted(*entry, *TargetTexture);
        else
          TargetTexture->fill(kUnpainted);
        TargetTexture->apply();
        ShowWhole(targetImage, TargetTexture);
      }
    } else {
      if (!entry || !SameSize(*entry, *TargetTexture)) {
        TargetTexture->fill(kUnpainted);
      } else {
        TargetTexture = entry;  // the salon paints on in the hand's own texture
        // Needed before painting on, since an entry's clear pixels need not hold the unpainted
        // value, for instance after an undo has rebuilt it.
        TurnTransparentUnpainted(*TargetTexture);
      }
      TargetTexture->apply();
      ShowWhole(targetImage, TargetTexture);
      if (targetImage) targetImage->object().set_active(true);
    }
  }
  // A flat copy of the source, row after row, so that Circle can use one index for both: column 5
  // of row 2 in a picture 100 wide is 205 in each. That holds only while target and source have
  // the same width.
  SourceTextureColors.assign(source->data(), source->data() + static_cast<size_t>(source->width()) * source->height());
}

// Arms wiping with a brush of 30. Where the category has a default look, wiping is really painting
// with the default picture as source; elsewhere a copy of what the layer shows is stamped with
// unpainted pixels.
void SwipeTrail::InitializeDemachiant(eng::Object* tip) {
  canDraw = true;
  Varf = tip;
  BrushScene* scene = Scene();
  auto* details = ButtonsDetails::instance;
  const int c = Category();
  if (!scene || !details || c < 0) return;
  const auto record = scene->OwnRecord();
  const auto& current = details->SceneData ? details->SceneData : record;
  eng::Image* layer = scene->Layer(c);
  if (current && current->HasDefault(c) && record) {
    // A category with a default look gets it painted back instead of wiped.
    drawAlpha = false;
    // A missing picture passes a null source, which clears the target, so the strokes then do
    // nothing.
    auto picture = engine().resources().load_sprite(record->Modifiable(record->Default(c)));
    InitializeDraw(picture ? picture->texture : nullptr, layer, tip, 30, false);
  } else {
    std::shared_ptr<eng::Texture> shown = layer && layer->sprite ? layer->sprite->texture : nullptr;
    auto& list = scene->PaintedTextures();
    // A layer without a sprite falls back on the category's entry in the scene's list.
    if (!shown && c < static_cast<int>(list.size())) shown = list[c];
    if (shown) {
      // The pixels can start unfilled because CopyUnpainted writes every one of them. Wiping a
      // copy leaves the list's texture as it was until HandOver.
      TargetTexture = std::make_shared<eng::Texture>(shown->width(), shown->height(), eng::Texture::Unfilled{});
      TargetTexture->name = shown->name;
      CopyUnpainted(*shown, *TargetTexture);
      TargetTexture->apply();
      ShowWhole(layer, TargetTexture);
    }
    TargetImage = layer;
    drawAlpha = true;
  }
  BrushSize = 30;
}

// Stamps a filled disc of radius r, one quarter computed and mirrored to the other three. Parts
// outside the texture are skipped, and a radius of 0 still stamps one pixel.
void SwipeTrail::Circle(eng::Texture& tex, int cx, int cy, int r, bool draw) {
  if (r < 0) return;
  const int w = tex.width(), h = tex.height();
  eng::Color32* target = tex.data();
  const eng::Color32* source = SourceTextureColors.data();
  // A target larger than its source is never prepared; the bound keeps reads inside anyway.
  const long long sources = static_cast<long long>(SourceTextureColors.size());
  // Must run before any pixel is written, as it saves the rows the disc can touch for undo.
  // Textures other than the stroke's are not tracked.
  if (stroke_ && stroke_->painted.get() == &tex) KeepRows(tex, cy - r, cy + r);
  // Starts as an empty range: if no pixel is written, high stays below low and nothing is applied.
  int low = h, high = -1;
  for (int i = 0; i <= r; ++i) {
    // Half the disc's height at column offset i, rounded up: with r = 5, offset 3 reaches sqrt(25
    // - 9) = 4 rows up and down.
    const int reach = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(r * r - i * i))));
    for (int k = 0; k <= reach; ++k) {
      const int xs[4] = {cx + i, cx - i, cx + i, cx - i};
      const int ys[4] = {cy + k, cy + k, cy - k, cy - k};
      long long at[4];
      for (int p = 0; p < 4; ++p) {
        // A column past either edge would be the next row's first pixels: skipped, like rows
        // above and below the texture.
        if (xs[p] < 0 || xs[p] >= w || ys[p] < 0 || ys[p] >= h) {
          at[p] = -1;
          continue;
        }
        const long long n = xs[p] + static_cast<long long>(ys[p]) * w;
        at[p] = n;
        if (draw) {
          if (n >= sources) continue;
          target[n] = source[n];
        } else {
          target[n] = kUnpainted;
        }
        low = std::min(low, ys[p]);
        high = std::max(high, ys[p]);
      }
      // Drawn turns true once a stamp covers a source pixel that is not fully transparent, so
      // strokes over empty parts of the picture don't count. Skipped pixels hold -1 and are passed
      // over.
      if (draw && !Drawn)
        for (long long n : at)
          if (n >= 0 && n < sources && source[n].a != 0) Drawn = true;
    }
  }
  // Only the rows written are applied; the end row is exclusive, hence the + 1.
  if (high >= low) tex.apply_rows(low, high + 1);
}

// Gives the texture pixel under the tip. Without a tip, the last VarfPos is used again.
SwipeTrail::Pixel SwipeTrail::StampCentre(int width) {
  const eng::Vec2 screen = engine().screen_size();
  if (Varf) {
    const eng::Vec2 p = engine().object_to_pixels(*Varf).apply({0, 0});
    // Flips y, so that it counts up from the bottom of the screen.
    VarfPos = {p.x, screen.y - p.y};
  }
  // Reference pixels count from the lower-left corner of the layer's canvas, centred on the
  // reference width: read through the canvas as it is drawn, which for a canvas in the world is
  // as the camera frames it (smaller above the banner's strip, on a narrow screen).
  const eng::Object* canvas = TargetImage ? &TargetImage->object() : nullptr;
  while (canvas && !canvas->get<eng::Canvas>()) canvas = canvas->parent();
  if (canvas) {
    const eng::Vec2 local = engine().screen_to_local(*canvas, VarfPos);
    // Moves the origin from the canvas's centre to its lower-left corner: with a reference width
    // of 1000, a local x of -100 becomes 400.
    PixelAdress = {local.x + ScreenReferance.x * 0.5f, local.y + ScreenReferance.y * 0.5f};
  } else {
    const float m = DifferenceMultiplyer;
    // Without a canvas, the height sets the scale and the width is centred. For a reference of
    // 1000 x 2000 on a 600 x 1000 screen, m is 2 and the offset (1000 - 1200) / 2 = -100, so the
    // screen's middle, 300, lands on 500.
    PixelAdress = {(ScreenReferance.x - m * screen.x) * 0.5f + m * VarfPos.x, m * VarfPos.y};
  }
  BrushScene* scene = Scene();
  const bool mirrored = scene && scene->RightHandShown();
  // For a texture 1000 wide, x = 200 becomes -200 here and column 800 below.
  if (mirrored) PixelAdress.x = -PixelAdress.x;
  Pixel centre{static_cast<int>(PixelAdress.x), static_cast<int>(PixelAdress.y)};
  // The right hand shows its texture mirrored: canvas column x is texture column W - x, one
  // row lower (where the flat index of column -x lands), taken as a column of its own.
  if (mirrored) centre = {width + centre.x, centre.y - 1};
  return centre;
}

// Reveals the decoration on a nail when the dragged Dummy is over its placer. One nail at most is
// stamped per call, and DrawnNails keeps a nail from being stamped and heard again on later
// frames.
void SwipeTrail::PlaceTexture(eng::Texture& tex) {
  auto* items = SecondaryBtnController::instance;
  if (!items || !items->Dummy) return;
  const eng::Vec3 a = items->Dummy->local_position();
  // Grows only, keeping the marks of nails already done.
  if (DrawnNails.size() < items->DummyNailPlacers.size()) DrawnNails.resize(items->DummyNailPlacers.size(), 0);
  for (size_t j = 0; j < items->DummyNailPlacers.size(); ++j) {
    eng::Object* placer = items->DummyNailPlacers[j];
    if (!placer || DrawnNails[j] == 1) continue;
    const eng::Vec3 p = placer->local_position();
    const eng::Vec2 s = placer->rect_size();
    // The placer's position is taken as its middle: at x = 100 and 40 wide it accepts 80 to 120,
    // edges included.
    if (a.x < p.x - s.x / 2 || a.x > p.x + s.x / 2 || a.y < p.y - s.y / 2 || a.y > p.y + s.y / 2) continue;
    const Pixel centre = StampCentre(tex.width());
    Circle(tex, centre.x, centre.y, 40, true);
    if (AudioManager::instance) AudioManager::instance->PlayClip("extras");
    DrawnNails[j] = 1;
    return;
  }
}

// Stores the painted texture as the category's entry. Painting counts only if something visible
// was drawn.
void SwipeTrail::HandOver() {
  BrushScene* scene = Scene();
  auto* details = ButtonsDetails::instance;
  const int c = Category();
  if (!scene || !details || !TargetTexture) return;
  auto& list = scene->PaintedTextures();
  if (c < 0 || c >= static_cast<int>(list.size())) return;
  // Wiping copies nothing from the source and so never sets Drawn; here it is handed over
  // regardless.
  if (drawAlpha && !scene->IsNails()) {
    list[c] = TargetTexture;
  } else if (Drawn) {
    list[c] = TargetTexture;
    if (scene->IsNails() || details->isDrag) scene->VerifyForReset();
  }
}

// Saves what a stroke may change: the list entry, the layer's sprite and visibility, and the reset
// button. It has to run before the first stamp, or that stamp's rows would not be kept.
void SwipeTrail::BeginStroke() {
  BrushScene* scene = Scene();
  const int c = Category();
  if (!scene || !TargetTexture || c < 0) return;
  Stroke s;
  s.painted = TargetTexture;
  s.category = c;
  s.right = scene->RightHandShown();
  auto& list = scene->PaintedTexturesOf(s.right);
  if (c < static_cast<int>(list.size())) {
    // Three cases for EndStroke to tell apart: no entry; an entry that is the painted texture
    // itself, with had_entry set and entry left null; and a separate entry, held in entry.
    s.had_entry = list[c] != nullptr;
    if (list[c] != TargetTexture) s.entry = list[c];
  }
  s.layer = TargetImage;
  if (TargetImage) {
    s.sprite = TargetImage->sprite;
    s.shown = TargetImage->object().active_self();
  }
  if (eng::Button* reset = scene->ResetButton()) s.reset = reset->interactable();
  stroke_ = std::move(s);
}

// Takes the first and last row of a stamp, both included, and keeps the pixels as they were before
// the stroke. Rows 20 to 80 become the range 20 up to, not including, 81, cut to the texture.
void SwipeTrail::KeepRows(const eng::Texture& tex, int y0, int y1) {
  Stroke& s = *stroke_;
  y0 = std::max(y0, 0);
  y1 = std::min(y1 + 1, tex.height());
  // The stamp lies wholly above or below the texture.
  if (y0 >= y1) return;
  const size_t w = static_cast<size_t>(tex.width());
  if (s.rows.empty()) {
    s.low = y0;
    s.high = y1;
    s.rows.resize((y1 - y0) * w);
    tex.copy_rows(y0, y1, s.rows.data());
    return;
  }
  // The rows kept are one band: it grows by the rows not yet in it, which no stamp has touched.
  if (y0 < s.low) {
    std::vector<eng::Color32> below((s.low - y0) * w);
    tex.copy_rows(y0, s.low, below.data());
    s.rows.insert(s.rows.begin(), below.begin(), below.end());
    s.low = y0;
  }
  // Rows skipped by a jump are kept too: from a band of 20 to 81, a stamp ending at 261 adds 81 to
  // 261. Without them the band would have a hole and its rows could not be found by offset.
  if (y1 > s.high) {
    const size_t at = s.rows.size();
    s.rows.resize(at + (y1 - s.high) * w);
    tex.copy_rows(s.high, y1, s.rows.data() + at);
    s.high = y1;
  }
}

// Turns the finished stroke into one undo step, or none if neither pixels nor list entry changed.
// Does nothing when no stroke is open, so it can be called on every idle frame.
void SwipeTrail::EndStroke() {
  if (!stroke_) return;
  Stroke s = std::move(*stroke_);
  // Closed before the early returns, so no path leaves a stroke open.
  stroke_.reset();
  BrushScene* scene = Scene();
  if (!scene || !s.painted) return;
  auto& list = scene->PaintedTexturesOf(s.right);
  const std::shared_ptr<eng::Texture> now = s.category < static_cast<int>(list.size()) ? list[s.category] : nullptr;
  // Compares the list's entry with the one at the start: the separate entry, else the painted
  // texture if that was the entry, else none.
  const bool handed = now != (s.entry ? s.entry : s.had_entry ? s.painted : nullptr);
  bool changed = false;
  const size_t w = static_cast<size_t>(s.painted->width());
  // Stops at the first row that differs from its saved copy.
  for (int y = s.low; y < s.high && !changed; ++y)
    changed = !std::equal(s.rows.begin() + (y - s.low) * w, s.rows.begin() + (y - s.low + 1) * w, s.painted->row(y));
  if (!changed && !handed) return;
  size_t bytes = s.rows.size() * sizeof(eng::Color32);
  // A separate entry of the same size is not kept whole. The painted texture began as a copy of it
  // with the clear pixels turned unpainted, so the saved rows and a note of those clear pixels are
  // enough to rebuild it.
  if (s.entry && s.entry->width() == s.painted->width() && s.entry->height() == s.painted->height()) {
    const eng::Color32* p = s.entry->data();
    const size_t n = static_cast<size_t>(s.entry->width()) * s.entry->height();
    // One bit per pixel, rounded up to whole words: 130 pixels take 3, and pixel 129 is bit 1 of
    // word 2.
    s.clear.assign((n + 63) / 64, 0);
    for (size_t i = 0; i < n; ++i) {
      if (p[i].a != 0) continue;
      s.clear[i / 64] |= std::uint64_t{1} << (i % 64);
      // The mask brings pixels back as all zeros, so a transparent pixel with some colour left in
      // it is listed with its value.
      if (p[i] != eng::Color32{0, 0, 0, 0}) s.tinted.push_back({static_cast<std::uint32_t>(i), p[i]});
    }
    // With no clear pixel, the painted texture as it was equals the entry; the undo then puts the
    // painted texture itself in the list.
    if (std::all_of(s.clear.begin(), s.clear.end(), [](std::uint64_t w) { return w == 0; })) s.clear.clear();
    bytes += s.clear.size() * sizeof(std::uint64_t) + s.tinted.size() * sizeof(s.tinted[0]);
    s.entry_name = s.entry->name;
    s.entry.reset();
  } else if (s.entry) {
    // An entry of another size can't be rebuilt from the painted texture, so it is held whole and
    // its pixels are counted in the step's size.
    bytes += static_cast<size_t>(s.entry->width()) * s.entry->height() * sizeof(eng::Color32);
  }
  UndoSteps::Record({[s = std::move(s), scene] {
                       const size_t w = static_cast<size_t>(s.painted->width());
                       // The rows go back first, as the entry below is copied from the restored
                       // texture.
                       for (int y = s.low; y < s.high; ++y)
                         std::copy(s.rows.begin() + (y - s.low) * w, s.rows.begin() + (y - s.low + 1) * w,
                                   s.painted->row(y));
                       if (s.high > s.low) s.painted->apply_rows(s.low, s.high);
                       std::shared_ptr<eng::Texture> entry = s.entry;
                       if (!s.clear.empty()) {
                         // The entry again: the painted texture as it was, its clear pixels clear.
                         entry = eng::Texture::copy_of(*s.painted);
                         entry->name = s.entry_name;
                         eng::Color32* p = entry->data();
                         // Visits the set bits of each word from the lowest up, dropping one each
                         // time: 10100 in binary clears pixels 2 and 4 of that word.
                         for (size_t w = 0; w < s.clear.size(); ++w)
                           for (std::uint64_t bits = s.clear[w]; bits; bits &= bits - 1)
                             p[w * 64 + std::countr_zero(bits)] = {0, 0, 0, 0};
                         // After the zeros, which would otherwise overwrite these colours.
                         for (const auto& [i, c] : s.tinted) p[i] = c;
                       }
                       // The list of the hand the stroke was made on, which may not be the one
                       // shown when the step is undone.
                       auto& list = scene->PaintedTexturesOf(s.right);
                       if (s.category < static_cast<int>(list.size()))
                         list[s.category] = entry ? entry : s.had_entry ? s.painted : nullptr;
                       if (s.layer) {
                         s.layer->sprite = s.sprite;
                         s.layer->object().set_active(s.shown);
                       }
                       if (eng::Button* reset = scene->ResetButton()) reset->set_interactable(s.reset);
                       // A painter prepared since from the stroke's texture would paint it back.
                       auto* painter = SwipeTrail::instance;
                       if (painter && painter->TargetImage == s.layer && painter->TargetTexture != s.painted)
                         scene->PrepareForDraw();
                     },
                     bytes});
}

void SwipeTrail::every_frame() {
  DifferenceMultiplyer = ScreenReferance.y / engine().screen_size().y;
  if (!canDraw) {
    EndStroke();  // a stroke whose painting was disarmed before it was let go
    return;
  }
  if (engine().pointer_held()) {
    if (!TargetTexture || !Varf) return;
    // One stroke spans all frames of a press; it is opened only when there is an UndoSteps to
    // record it.
    if (!stroke_ && UndoSteps::instance) BeginStroke();
    eng::Texture& target = *TargetTexture;
    BrushScene* scene = Scene();
    // In this salon category, decorations are placed whole on a nail instead of painted along the
    // pointer's path; wiping still goes through the brush below.
    if (!drawAlpha && scene && scene->IsNails() && Category() == 2) {
      PlaceTexture(target);
      return;
    }
    const Pixel centre = StampCentre(target.width());
    Circle(target, centre.x, centre.y, BrushSize, !drawAlpha);
    return;
  }
  // Released: the stroke's texture goes to the scene. Drawn stays for the brush buttons,
  // which read it after the release.
  HandOver();
  // After HandOver, because EndStroke compares the list with its state at the start to see whether
  // the texture was handed over.
  EndStroke();
  // This is reached on any armed frame without a held pointer, so arming lasts only if the pointer
  // is already down by the next frame.
  canDraw = false;
  drawAlpha = false;
}

}  // namespace game
