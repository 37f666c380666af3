// The decrypted payload: whatever decodes must encode back to a record that decodes the same.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/storage/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto rec = bh::SaveRecord::Decode(bh::fuzz::Bytes(data, size));
  if (!rec) return 0;
  auto again = bh::SaveRecord::Decode(rec->Encode());
  if (!again || !(*again == *rec)) std::abort();
  return 0;
}
