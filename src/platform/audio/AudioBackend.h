#pragma once
#include <memory>

#include "platform/core/MathUtil.h"

namespace bh {

class AudioClip;

// What a source asks of the sound device this frame.
struct VoiceParams {
  float volume = 1;
  bool loop = false;
  bool spatial = false;  // 3D: attenuated by distance from the listener
  vec3 position{0};
  float minDistance = 1, maxDistance = 500;
};

// The sound device behind the audio system: OpenAL, or a null device that
// plays silently on the game clock.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Update(int voice, const VoiceParams& p) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetListener(const vec3& position, const vec3& forward, const vec3& up) = 0;
  // Once a frame, with the frame's time step.
  virtual void Advance(float dt) { (void)dt; }
  // Holds every voice where it is (a full-screen ad is up) and lets them go on.
  virtual void SetPaused(bool paused) { (void)paused; }
};

}  // namespace bh
