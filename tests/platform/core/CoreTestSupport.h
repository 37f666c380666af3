#pragma once
// Small components and a scratch resources folder shared by the core tests.
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bh::test {

// Appends "<tag>.<hook>" for every hook it receives.
struct Recorder : Component {
  static inline std::vector<std::string>* log = nullptr;
  std::string tag = "r";
  void Put(const char* hook) {
    if (log) log->push_back(tag + "." + hook);
  }
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override { Put("Start"); }
  void FixedUpdate() override { Put("FixedUpdate"); }
  void Update() override { Put("Update"); }
  void LateUpdate() override { Put("LateUpdate"); }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }
};

// A headless engine whose Recorders write to `log`.
class RecorderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Recorder::log = &log;
  }
  void TearDown() override {
    EngineTest::TearDown();
    Recorder::log = nullptr;
  }
  std::vector<std::string> log;
};

// A resources folder of its own, so tests can write broken files.
class ScratchResources {
 public:
  explicit ScratchResources(const std::string& name) : dir_(FreshDir("res_" + name)) {}
  const std::filesystem::path& dir() const { return dir_; }
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

 private:
  std::filesystem::path dir_;
};

inline std::unique_ptr<Engine> MakeEngineAt(const std::filesystem::path& resources, const std::string& name) {
  EngineConfig cfg;
  cfg.resourcesDir = resources;
  cfg.settings.Set("product_name", "Blue Hunt");
  return MakeEngine(name, std::move(cfg));
}

}  // namespace bh::test
