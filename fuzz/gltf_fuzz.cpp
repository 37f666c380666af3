// glTF models (.gltf text with embedded buffers).
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/render/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  try {
    (void)bh::Model::LoadText(bh::fuzz::Bytes(data, size));
  } catch (const std::runtime_error&) {
    // refused with a message: the sound outcome
  }
  return 0;
}
