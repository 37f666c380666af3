// The decrypted payload: whatever decodes must encode back to a record that
// decodes to the same bytes (compared as bytes: a NaN value equals nothing).
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/storage/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto rec = bh::SaveRecord::Decode(bh::fuzz::Bytes(data, size));
  if (!rec) return 0;
  const std::string bytes = rec->Encode();
  auto again = bh::SaveRecord::Decode(bytes);
  if (!again || again->Encode() != bytes) std::abort();
  return 0;
}
