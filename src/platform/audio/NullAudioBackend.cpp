/*
 * Simulates playback with a table of voices and no sound output. Play puts a voice at time 0, and
 * Advance alone moves it on, so a voice stands still while nobody calls Advance. Calls with an
 * unknown voice id do nothing or report silence.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace bh {

int NullAudioBackend::CreateVoice() {
  voices_[next_] = Voice{};
  // Ids start at 1, which leaves 0 free to mean "no voice".
  return next_++;
}

void NullAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  // A clip of zero length never starts, which also keeps the fmod in Advance from dividing by
  // zero.
  it->second = Voice{clip, p, 0, clip->length() > 0};
}

void NullAudioBackend::Stop(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void NullAudioBackend::Update(int voice, const VoiceParams& p) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = p;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

void NullAudioBackend::Advance(float dt) {
  for (auto& [id, v] : voices_) {
    if (!v.playing) continue;
    v.at += dt;
    double len = v.clip->length();
    if (v.at < len) continue;
    // Keeps the overshoot: a 2 s loop that reaches 2.2 continues at 0.2.
    if (v.params.loop) v.at = std::fmod(v.at, len);
    else v.playing = false;
  }
}

float NullAudioBackend::Attenuation(float distance, float minDistance, float maxDistance) {
  float minD = std::max(minDistance, 1e-4f);
  // The upper bound is raised to minD because clamp needs ordered bounds. With 1 and 500, distance
  // 4 gives 0.25 and distance 0.5 gives 1.
  float d = std::clamp(distance, minD, std::max(minD, maxDistance));
  return minD / d;
}

float NullAudioBackend::Gain(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.playing) return 0;
  const VoiceParams& p = it->second.params;
  if (!p.spatial) return p.volume;
  return p.volume * Attenuation(glm::length(p.position - listener_), p.minDistance, p.maxDistance);
}

}  // namespace bh
