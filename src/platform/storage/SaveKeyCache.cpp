#include "platform/storage/SaveKeyCache.h"

#include <map>
#include <mutex>
#include <optional>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace bh {
namespace {

constexpr std::size_t kMaxKeys = 64;

struct CacheState {
  std::mutex mutex;
  std::map<std::pair<std::string, SaveSalt>, SaveKey> keys;
  std::map<std::string, SaveSalt> writeSalt;  // per password
  int derivations = 0;
};

CacheState& S() {
  static CacheState s;
  return s;
}

bool Derive(const std::string& password, const SaveSalt& salt, SaveKey& key) {
  return PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()),
                           SaveKeyCache::kIterations, EVP_sha256(), int(key.size()), key.data()) == 1;
}

bool LockedKeyFor(CacheState& s, const std::string& password, const SaveSalt& salt, SaveKey& key) {
  auto it = s.keys.find({password, salt});
  if (it != s.keys.end()) {
    key = it->second;
    return true;
  }
  if (!Derive(password, salt, key)) return false;
  ++s.derivations;
  // Hostile files each bring a new salt: keep the cache from growing without end.
  if (s.keys.size() >= kMaxKeys) s.keys.clear();
  s.keys[{password, salt}] = key;
  return true;
}

}  // namespace

bool SaveKeyCache::KeyFor(const std::string& password, const SaveSalt& salt, SaveKey& key) {
  CacheState& s = S();
  std::lock_guard lock(s.mutex);
  return LockedKeyFor(s, password, salt, key);
}

bool SaveKeyCache::WriteKey(const std::string& password, SaveSalt& salt, SaveKey& key) {
  CacheState& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.writeSalt.find(password);
  if (it != s.writeSalt.end()) {
    salt = it->second;
  } else if (RAND_bytes(salt.data(), int(salt.size())) != 1) {
    return false;
  } else {
    s.writeSalt.emplace(password, salt);
  }
  return LockedKeyFor(s, password, salt, key);
}

void SaveKeyCache::Adopt(const std::string& password, const SaveSalt& salt) {
  CacheState& s = S();
  std::lock_guard lock(s.mutex);
  s.writeSalt.try_emplace(password, salt);
}

int SaveKeyCache::derivations() {
  CacheState& s = S();
  std::lock_guard lock(s.mutex);
  return s.derivations;
}

}  // namespace bh
