// Scene and template files: read (also as the start-up preloader reads them),
// built into objects, run for a frame, destroyed.
#include <memory>
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/SceneAsset.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/ScenePreload.h"

namespace {

// One engine serves the whole run, since the static is built on the first call and building it for
// each input would be far slower. State left in it by one input is therefore seen by the next.
bh::Engine& TheEngine() {
  static std::unique_ptr<bh::Engine> engine = [] {
    bh::EngineConfig cfg;
    cfg.resourcesDir = BH_DEFAULT_RESOURCES;
    cfg.saveDir = std::filesystem::temp_directory_path() / "bh_scene_fuzz";
    cfg.headless = true;
    cfg.settings.LoadFile(cfg.resourcesDir / "settings.json");
    return std::make_unique<bh::Engine>(std::move(cfg));
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bh::fuzz::QuietLog();
  // Builds the engine up front, so its startup does not fall into the first input.
  TheEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The start-up preloader reads the same files on a worker.
  std::vector<std::string> prefabs;
  (void)bh::ScenePreload::PathsIn(bh::fuzz::Bytes(data, size), prefabs);
  nlohmann::json doc;
  try {
    doc = bh::JsonFile::Parse(bh::fuzz::Bytes(data, size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  bh::Engine& engine = TheEngine();
  if (doc.is_object() && doc.contains("objects")) {
    bh::SceneAsset scene;
    scene.path = "Fuzz";
    scene.doc = std::move(doc);
    if (scene.doc["objects"].is_array()) bh::SceneBuilder(engine).BuildScene(scene);
  } else {
    engine.Build(doc, nullptr, "fuzz");
  }
  engine.Step(1.0f / 60);
  for (auto& o : engine.objects()) engine.Destroy(o.get());
  engine.Step(1.0f / 60);
  return 0;
}
