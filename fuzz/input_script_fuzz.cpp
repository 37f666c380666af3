// Input scripts given with --input-script.
#include "FuzzSupport.h"
#include "platform/core/InputScript.h"

// Refused scripts count as success; the error text is only there to be filled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  (void)bh::InputScript::Parse(bh::fuzz::Bytes(data, size), error);
  return 0;
}
