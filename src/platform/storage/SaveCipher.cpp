/*
 * Wraps plain bytes in an authenticated envelope and opens it again. Both directions ask
 * SaveKeyCache for a master key, then mix in the write salt from the header to get the key for
 * that one file. Encrypt completes the header before starting the cipher, which authenticates it,
 * and Decrypt returns text only once the tag has matched.
 */
#include "platform/storage/SaveCipher.h"

#include <array>
#include <cstring>
#include <fstream>
#include <memory>

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include "platform/storage/SaveKeyCache.h"

namespace bh {
namespace {

constexpr char kMagic[4] = {'B', 'H', 'S', 'V'};
constexpr uint8_t kVersion = 1;
constexpr std::size_t kSaltLen = 16, kNonceLen = 12, kTagLen = 16;
// 4 + 1 + 16 + 16 + 12 = 49 bytes: password salt at 5, write salt at 21, nonce at 37, ciphertext
// from 49.
constexpr std::size_t kHeaderLen = 4 + 1 + kSaltLen + kSaltLen + kNonceLen;
// Part of the key derivation: with another text here, existing files no longer decrypt. Its
// terminating zero is left out.
constexpr char kInfo[] = "bluehunt save file";

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using u8 = unsigned char;

// A fresh key for every write, from the cached master key and the write salt.
bool FileKey(const SaveKey& master, const u8* writeSalt, SaveKey& out) {
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                 EVP_PKEY_CTX_free);
  // Holds the buffer size going in and the bytes produced coming out; a short key counts as
  // failure.
  std::size_t len = out.size();
  return ctx && EVP_PKEY_derive_init(ctx.get()) == 1 && EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), writeSalt, int(kSaltLen)) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), master.data(), int(master.size())) == 1 &&
         EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const u8*>(kInfo), int(sizeof kInfo - 1)) == 1 &&
         EVP_PKEY_derive(ctx.get(), out.data(), &len) == 1 && len == out.size();
}

const u8* Bytes(const std::string& s, std::size_t at = 0) { return reinterpret_cast<const u8*>(s.data()) + at; }
u8* Bytes(std::string& s, std::size_t at = 0) { return reinterpret_cast<u8*>(s.data()) + at; }

}  // namespace

std::optional<std::string> SaveCipher::Encrypt(const std::string& plain) const {
  SaveSalt salt;
  SaveKey master, key;
  // Sized in full at once, because writeSalt and nonce point into this buffer and a reallocation
  // would leave them dangling.
  std::string out(kHeaderLen + plain.size() + kTagLen, '\0');
  std::memcpy(out.data(), kMagic, 4);
  out[4] = char(kVersion);
  u8* writeSalt = Bytes(out, 5 + kSaltLen);
  u8* nonce = writeSalt + kSaltLen;
  if (!SaveKeyCache::WriteKey(password_, salt, master)) return std::nullopt;
  std::memcpy(Bytes(out, 5), salt.data(), kSaltLen);
  // Both are drawn anew for each call, since GCM loses its protection when a key and nonce pair
  // repeats.
  if (RAND_bytes(writeSalt, int(kSaltLen)) != 1 || RAND_bytes(nonce, int(kNonceLen)) != 1) return std::nullopt;
  if (!FileKey(master, writeSalt, key)) return std::nullopt;

  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0, fin = 0;
  // The null output marks the header as authenticated data, which must go in before the text. GCM
  // ciphertext is as long as the plain text, and the tag exists only after the final call.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(out), int(kHeaderLen)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), Bytes(out, kHeaderLen), &len, Bytes(plain), int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), Bytes(out, kHeaderLen + len), &fin) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagLen), Bytes(out, kHeaderLen + plain.size())) != 1)
    return std::nullopt;
  return out;
}

std::optional<SaveSalt> SaveCipher::PasswordSalt(const std::string& file) {
  // The size test comes first, so the compare and the salt copy stay inside the string.
  if (file.size() < kSaltEnd || std::memcmp(file.data(), kMagic, 4) != 0 || uint8_t(file[4]) != kVersion)
    return std::nullopt;
  SaveSalt salt;
  std::memcpy(salt.data(), file.data() + 5, kSaltLen);
  return salt;
}

void SaveCipher::PrefetchKeyFor(const std::filesystem::path& file) const {
  if (password_.empty()) return;  // nothing is saved without a password
  // The path is captured by value because the callback may run after this call has returned. It
  // reads just the first 21 bytes; a missing or shorter file yields no salt.
  SaveKeyCache::Prefetch(password_, [file]() -> std::optional<SaveSalt> {
    std::ifstream in(file, std::ios::binary);
    std::string start(kSaltEnd, '\0');
    if (!in.read(start.data(), std::streamsize(start.size()))) return std::nullopt;
    return PasswordSalt(start);
  });
}

std::optional<std::string> SaveCipher::Decrypt(const std::string& file) const {
  // The minimum is 49 + 16 = 65 bytes, an empty text, so bodyLen below cannot wrap around.
  if (file.size() < kHeaderLen + kTagLen || std::memcmp(file.data(), kMagic, 4) != 0 || uint8_t(file[4]) != kVersion)
    return std::nullopt;
  SaveSalt salt;
  SaveKey master, key;
  std::memcpy(salt.data(), Bytes(file, 5), kSaltLen);
  const u8* writeSalt = Bytes(file, 5 + kSaltLen);
  const u8* nonce = writeSalt + kSaltLen;
  if (!SaveKeyCache::KeyFor(password_, salt, master) || !FileKey(master, writeSalt, key)) return std::nullopt;

  std::size_t bodyLen = file.size() - kHeaderLen - kTagLen;
  std::string plain(bodyLen, '\0');
  std::string tag = file.substr(file.size() - kTagLen);
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0, fin = 0;
  // Bytes in plain are unverified until the final call has compared the tag, so a failure there
  // discards them.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(file), int(kHeaderLen)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), Bytes(plain), &len, Bytes(file, kHeaderLen), int(bodyLen)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagLen), Bytes(tag)) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), Bytes(plain, len), &fin) != 1)
    return std::nullopt;
  // Reached only after the tag matched, so this salt belongs to a file that the password really
  // opens.
  SaveKeyCache::Adopt(password_, salt);
  return plain;
}

}  // namespace bh
