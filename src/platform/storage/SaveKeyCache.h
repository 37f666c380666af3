#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace bh {

using SaveKey = std::array<uint8_t, 32>;
using SaveSalt = std::array<uint8_t, 16>;

// PBKDF2 costs tens of milliseconds, so each (password, salt) pair is derived
// once per process. Files written by this process reuse one salt: the salt of
// the first file that authenticated, or a random one. Thread-safe.
class SaveKeyCache {
 public:
  static constexpr int kIterations = 100000;

  // The key for a salt found in a file; false when derivation failed.
  static bool KeyFor(const std::string& password, const SaveSalt& salt, SaveKey& key);
  // A file under this salt authenticated: write with it too, so one derivation serves both.
  // Only after the tag checked, so a forged header cannot choose our salt.
  static void Adopt(const std::string& password, const SaveSalt& salt);
  // The salt and key this process writes with.
  static bool WriteKey(const std::string& password, SaveSalt& salt, SaveKey& key);
  // How many derivations ran (benchmarks and tests check the cache works).
  static int derivations();
  // Starts deriving on a worker the key a file will need: the key of its salt,
  // or the key new files are written with when there is no file (or it is not
  // ours). A KeyFor or WriteKey meanwhile waits for the worker, never derives twice.
  // `fileSalt` runs on the worker (it reads the file).
  static void Prefetch(const std::string& password, std::function<std::optional<SaveSalt>()> fileSalt);
  // Waits for a running Prefetch (tests; process exit waits by itself).
  static void WaitForPrefetch();
};

}  // namespace bh
