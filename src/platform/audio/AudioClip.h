#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Resources.h"

namespace bh {

// A sound from a ".wav" file: 8- or 16-bit PCM, mono or stereo.
class AudioClip : public Resource {
 public:
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  std::string samples;  // interleaved PCM as in the file

  int frames() const { return int(samples.size() / std::size_t(channels * bitsPerSample / 8)); }
  double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }

  // Nothing (and a reason) when the bytes are not a WAV file we can play.
  static std::shared_ptr<AudioClip> Parse(const std::string& bytes, std::string& error);
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace bh
