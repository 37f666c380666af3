#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace bh {

class AudioSource;
class Engine;

// Plays the sources of the scene on OpenAL Soft, or on a silent null device
// when there is no display or no sound device ("audio_device": "openal" or
// "null" forces one). Each LateStep moves the listener and the 3D sources to
// their transforms.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  const char* systemName() const override { return "AudioSystem"; }
  AudioBackend& backend() { return *backend_; }

  void LateStep(float dt) override;
  // While the world is held or paused the device is paused; the null device simply is not advanced.
  void HeldStep(float unscaledDt) override;
  bool paused() const { return paused_; }

  // The player's volumes (0 to 1), applied to every source of their kind from
  // its next play or frame on.
  void SetVolumes(float music, float effects);
  float VolumeOf(bool music) const { return music ? musicVolume_ : effectsVolume_; }

  // Called by AudioSource.
  void Add(AudioSource* source);
  void Remove(AudioSource* source);

 private:
  static std::unique_ptr<AudioBackend> ChooseBackend(Engine& engine);
  void MoveListener();
  void Pause();
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  bool paused_ = false;
  float musicVolume_ = 1, effectsVolume_ = 1;
  std::vector<AudioSource*> sources_;
};

}  // namespace bh
