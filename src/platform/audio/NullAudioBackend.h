#pragma once
#include <map>

#include "platform/audio/AudioBackend.h"

namespace bh {

// No sound device (headless, or none could be opened): sources still play,
// silently, and end when their clip's length of game time has passed.
class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  int CreateVoice() override;
  void DestroyVoice(int voice) override { voices_.erase(voice); }
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) override;
  void Stop(int voice) override;
  void Update(int voice, const VoiceParams& p) override;
  bool IsPlaying(int voice) const override;
  void SetListener(const vec3& position, const vec3&, const vec3&) override { listener_ = position; }
  void Advance(float dt) override;

  // What the voice would be heard at: volume times distance attenuation.
  float Gain(int voice) const;
  // Inverse-distance rolloff, clamped to [minDistance, maxDistance] (OpenAL's default model).
  static float Attenuation(float distance, float minDistance, float maxDistance);

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceParams params;
    double at = 0;
    bool playing = false;
  };
  std::map<int, Voice> voices_;
  vec3 listener_{0};
  int next_ = 1;
};

}  // namespace bh
