/*
 * Reads WAV sounds into AudioClip objects for the resource loader. The registered ".wav" loader
 * calls LoadFile, which reads the whole file into memory and gives it to Parse; a failure comes
 * back as null with the reason in error, which the loader logs.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace bh {
namespace {

// Reads little-endian: bytes 44 AC 00 00 (hex) give 44100. The uint8_t cast stops bytes above 7F
// from being sign-extended; the caller checks the bounds.
uint32_t U32(const std::string& s, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s[at + i])) << (8 * i);
  return v;
}
uint16_t U16(const std::string& s, std::size_t at) { return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8)); }

const bool kRegistered = [] {
  Resources::RegisterLoader<AudioClip>("", ".wav", [](const std::filesystem::path& file, const std::string& path,
                                                      Resources&) -> std::shared_ptr<Resource> {
    std::string error;
    auto clip = AudioClip::LoadFile(file, error);
    if (!clip) Log::Error("Sound " + path + ": " + error);
    return clip;
  });
  return true;
}();

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Parse(const std::string& b, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  bool haveFormat = false, haveData = false;
  // Walks the chunks in whatever order they come and skips unknown ones. The loop condition
  // guarantees a full 8-byte header, so b.size() - body cannot wrap below zero.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    std::size_t len = U32(b, at + 4), body = at + 8;
    if (len > b.size() - body) len = b.size() - body;  // tolerate a short last chunk
    if (id == "fmt " && len >= 16) {
      if (U16(b, body) != 1) {
        error = "only PCM sounds are supported";
        return nullptr;
      }
      clip->channels = U16(b, body + 2);
      clip->sampleRate = int(U32(b, body + 4));
      clip->bitsPerSample = U16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      clip->samples = b.substr(body, len);
      haveData = true;
    }
    // A 5-byte chunk whose body starts at 20 puts the next header at 26.
    at = body + len + (len & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) {
    error = "no format or data chunk";
    return nullptr;
  }
  if ((clip->channels != 1 && clip->channels != 2) || (clip->bitsPerSample != 8 && clip->bitsPerSample != 16) ||
      clip->sampleRate <= 0) {
    error = "unsupported format (" + std::to_string(clip->channels) + " channels, " +
            std::to_string(clip->bitsPerSample) + " bits)";
    return nullptr;
  }
  // The format check above rules out a zero divisor here. Cutting to whole frames drops a partial
  // last one: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000.
  std::size_t frameBytes = std::size_t(clip->channels * clip->bitsPerSample / 8);
  clip->samples.resize(clip->samples.size() / frameBytes * frameBytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

}  // namespace bh
