#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/SaveKeyCache.h"

namespace bh {

// The encrypted envelope of a save file:
//   "BHSV" | version | PBKDF2 salt (16) | write salt (16) | nonce (12) | ciphertext | tag (16)
// AES-256-GCM under HKDF(PBKDF2(password, salt), write salt); the header is
// authenticated too, so any changed byte makes decryption fail.
class SaveCipher {
 public:
  explicit SaveCipher(std::string password) : password_(std::move(password)) {}

  // Nothing when the system's random source or the cipher fails.
  std::optional<std::string> Encrypt(const std::string& plain) const;
  // Nothing when the bytes are not ours, were changed, or need another password.
  std::optional<std::string> Decrypt(const std::string& file) const;
  // The PBKDF2 salt in the header of a file's first bytes; nothing when they are not ours.
  static std::optional<SaveSalt> PasswordSalt(const std::string& fileStart);
  static constexpr std::size_t kSaltEnd = 4 + 1 + 16;  // bytes PasswordSalt needs
  // Starts deriving, on a worker, the key that reading or writing `file` will need.
  void PrefetchKeyFor(const std::filesystem::path& file) const;

 private:
  std::string password_;
};

}  // namespace bh
