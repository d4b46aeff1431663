/*
 * Plays sounds through the engine's two audio sources, one for music and one for effects.
 * created() fetches the sources and starts the looping music; first_frame() then sets the volumes
 * from the game settings. With no audio in the engine both pointers keep their null default, and
 * the later calls do nothing.
 */
#include "core/AudioManager.h"

#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Engine.h"

namespace game {

void AudioManager::created() {
  publish(instance);
  if (auto* audio = engine().audio()) {
    BgSoundAudioSource = &audio->music();
    EffectsAudioSource = &audio->effects();
  }
  // Music already playing is left alone, so creating this component again doesn't restart the
  // track.
  if (BgSoundAudioSource && !BgSoundAudioSource->is_playing()) {
    BgSoundAudioSource->set_loop(true);
    BgSoundAudioSource->play(Music);
  }
}

void AudioManager::first_frame() { ManageSoundVolume(); }

void AudioManager::PlayClip(const std::string& clipName) {
  const std::string* clip = clipName == "selectlevel" ? &LSsound
                            : clipName == "categorii" ? &ButoaneCategoriiSound
                            : clipName == "particule" ? &ParticuleSound
                            : clipName == "snapshot"  ? &SnapShotSound
                            : clipName == "slide"     ? &SlideSound
                            : clipName == "extras"    ? &Extras
                            : clipName == "extras2"   ? &Extras2
                            : clipName == "ding"      ? &Ding
                                                      : nullptr;
  if (!clip || !EffectsAudioSource) return;
  EffectsAudioSource->play(*clip);
}

void AudioManager::ManageSoundVolume() {
  auto* gm = GameManager::instance;
  // Without settings the sources keep the volumes they have.
  if (!gm || !gm->Settings) return;
  if (EffectsAudioSource) EffectsAudioSource->set_volume(gm->Settings->SoundVolume);
  if (BgSoundAudioSource) BgSoundAudioSource->set_volume(gm->Settings->MusicVolume);
}

}  // namespace game
