#pragma once
// Headless engine for tests: repo resources, a fresh save dir, seed 1, fixed steps.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/InputScript.h"

namespace bh::test {

// The fixed step of headless runs, the game binary's as well.
inline constexpr float kDt = 1.0f / 60;

inline std::filesystem::path ResourcesDir() {
  if (const char* r = std::getenv("BH_RESOURCES")) return r;
  return std::filesystem::path(BH_SOURCE_DIR) / "resources";
}

// Every folder a test binary made goes when it exits (set BH_KEEP_TEST_DIRS=1
// to look at them after a failure); thousands of runs otherwise fill /tmp.
class TestDirs {
 public:
  static TestDirs& Get() {
    static TestDirs dirs;
    return dirs;
  }
  void Add(const std::filesystem::path& d) { made_.push_back(d); }
  ~TestDirs() {
    if (const char* keep = std::getenv("BH_KEEP_TEST_DIRS"); keep && std::string(keep) == "1") return;
    std::error_code ec;
    for (const auto& d : made_) std::filesystem::remove_all(d, ec);
  }

 private:
  std::vector<std::filesystem::path> made_;
};

inline std::filesystem::path FreshDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("bh_test_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  TestDirs::Get().Add(d);
  return d;
}

// Feeds `text` to the engine as an input script from the next frame on.
inline void UseScript(Engine& engine, const std::string& text) {
  std::string err;
  auto s = InputScript::Parse(text, err);
  ASSERT_TRUE(s) << err;
  engine.SetInputScript(std::make_unique<InputScript>(std::move(*s)));
}

inline std::unique_ptr<Engine> MakeEngine(const std::string& name = "t", EngineConfig cfg = {}) {
  if (cfg.resourcesDir.empty()) cfg.resourcesDir = ResourcesDir();
  if (cfg.saveDir.empty()) cfg.saveDir = FreshDir(name);
  cfg.headless = true;
  cfg.seed = 1;
  if (!cfg.settings.Has("product_name")) cfg.settings.LoadFile(cfg.resourcesDir / "settings.json");
  return std::make_unique<Engine>(std::move(cfg));
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    engine = MakeEngine(std::string(info->test_suite_name()) + "_" + info->name());
  }
  void TearDown() override { engine.reset(); }
  // Runs n frames of dt seconds.
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
  }
  void Seconds(double s, float dt = kDt) {
    int n = static_cast<int>(s / dt + 0.5);
    Frames(n, dt);
  }
  std::unique_ptr<Engine> engine;
};

}  // namespace bh::test
