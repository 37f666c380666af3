#include "platform/storage/SaveKeyCache.h"

#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <openssl/crypto.h>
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
  std::mutex workerMutex;  // guards `worker` itself
  std::thread worker;      // a running Prefetch
  ~CacheState() {
    if (worker.joinable()) worker.join();
  }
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

void SaveKeyCache::Prefetch(const std::string& password, std::function<std::optional<SaveSalt>()> fileSalt) {
  CacheState& s = S();
  std::lock_guard w(s.workerMutex);
  if (s.worker.joinable()) s.worker.join();
  // The worker takes the cache lock before this returns, so a read that comes
  // next waits for its key instead of deriving it again beside the worker.
  std::promise<void> locked;
  std::future<void> started = locked.get_future();
  s.worker = std::thread([&s, password, fileSalt = std::move(fileSalt), locked = std::move(locked)]() mutable {
    std::unique_lock lock(s.mutex);
    locked.set_value();
    SaveKey key;
    SaveSalt salt;
    if (std::optional<SaveSalt> found = fileSalt ? fileSalt() : std::nullopt) {
      LockedKeyFor(s, password, *found, key);
    } else if (auto it = s.writeSalt.find(password); it == s.writeSalt.end()) {
      // No file yet: a fresh salt of our own becomes the write salt.
      if (RAND_bytes(salt.data(), int(salt.size())) == 1 && LockedKeyFor(s, password, salt, key))
        s.writeSalt.emplace(password, salt);
    }
  });
  started.wait();
}

void SaveKeyCache::WaitForPrefetch() {
  CacheState& s = S();
  std::lock_guard w(s.workerMutex);
  if (s.worker.joinable()) s.worker.join();
}

int SaveKeyCache::derivations() {
  CacheState& s = S();
  std::lock_guard lock(s.mutex);
  return s.derivations;
}

}  // namespace bh
