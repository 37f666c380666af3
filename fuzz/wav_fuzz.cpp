// WAV sound clips.
#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Parse needs somewhere to put its error text; the content is ignored here.
  std::string error;
  (void)bh::AudioClip::Parse(bh::fuzz::Bytes(data, size), error);
  return 0;
}
