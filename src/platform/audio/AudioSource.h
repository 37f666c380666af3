#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace bh {

class AudioSystem;

// Plays a clip at its object's position. spatialBlend 0 is flat 2D sound;
// above 0.5 the sound is placed in 3D and fades between min and max distance.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  bool music = false;  // which volume of the audio system it follows: music or effects

  void OnEnable() override;
  void OnDisable() override { Stop(); }

  void Play();
  void Stop();
  bool isPlaying() const;

  // Called by the audio system.
  void Sync();
  void Detach() { system_ = nullptr; voice_ = 0; }
  VoiceParams params() const;

 private:
  AudioSystem* System();
  AudioSystem* system_ = nullptr;
  int voice_ = 0;
};

}  // namespace bh
