// The encrypted save file as read from disk: envelope, decryption, record.
#include "FuzzSupport.h"
#include "platform/storage/SaveCipher.h"
#include "platform/storage/SaveRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bh::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bh::SaveCipher cipher(bh::fuzz::kSavePassword);
  if (auto plain = cipher.Decrypt(bh::fuzz::Bytes(data, size))) (void)bh::SaveRecord::Decode(*plain);
  return 0;
}
