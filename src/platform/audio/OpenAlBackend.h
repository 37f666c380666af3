/*
 * Declares the OpenAL backend, which owns its device and context as raw pointers and releases them
 * in its destructor. Instances come from Open, since the constructor expects a device and context
 * that already work.
 */
#pragma once
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

// Declared by hand so that users of this header do not need the OpenAL headers.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace bh {

// OpenAL Soft: one device and context; a buffer per clip, a source per voice.
class OpenAlBackend : public AudioBackend {
 public:
  // Nothing when no device opens.
  static std::unique_ptr<OpenAlBackend> Open();
  ~OpenAlBackend() override;
  const char* name() const override { return "openal"; }

  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& p) override;
  void Stop(int voice) override;
  void Update(int voice, const VoiceParams& p) override;
  bool IsPlaying(int voice) const override;
  void SetListener(const vec3& position, const vec3& forward, const vec3& up) override;
  void SetPaused(bool paused) override;

 private:
  OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context) : device_(device), context_(context) {}
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  struct Buffer {
    // Weak, so the cache does not keep a clip alive; BufferFor drops expired entries.
    std::weak_ptr<AudioClip> clip;
    unsigned id;
  };
  // Keyed by address for lookup only; the key may dangle until the next sweep.
  std::map<const AudioClip*, Buffer> buffers_;
};

}  // namespace bh
