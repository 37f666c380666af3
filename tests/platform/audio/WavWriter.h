#pragma once
// Builds small WAV files for the audio tests.
#include <cstdint>
#include <string>

namespace bh::test {

inline void PutLE(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}

// A silent PCM WAV of `frames` frames.
inline std::string Wav(int channels, int bits, int rate, int frames, int format = 1) {
  std::string data(std::size_t(frames * channels * bits / 8), bits == 8 ? char(0x80) : char(0));
  std::string w = "RIFF";
  PutLE(w, uint32_t(36 + data.size()), 4);
  w += "WAVEfmt ";
  PutLE(w, 16, 4);
  PutLE(w, uint32_t(format), 2);
  PutLE(w, uint32_t(channels), 2);
  PutLE(w, uint32_t(rate), 4);
  PutLE(w, uint32_t(rate * channels * bits / 8), 4);
  PutLE(w, uint32_t(channels * bits / 8), 2);
  PutLE(w, uint32_t(bits), 2);
  w += "data";
  PutLE(w, uint32_t(data.size()), 4);
  return w + data;
}

}  // namespace bh::test
