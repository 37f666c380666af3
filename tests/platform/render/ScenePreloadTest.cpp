// The first scene's models and textures decoded on a worker: the engine's cache
// must hand out those very assets, and a scene file must never make the
// preloading crash, hang or load kinds of assets that need the main thread.
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "GltfText.h"
#include "platform/core/ScenePreload.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "platform/render/Texture.h"

namespace bh::test {
namespace {

// The parent folders are made first because an ofstream does not create them, and a failed open
// here would pass without a word. The temporary stream closes at the end of its statement, so the
// file is complete before the next step reads it.
void Write(const std::filesystem::path& f, const std::string& text) {
  std::filesystem::create_directories(f.parent_path());
  std::ofstream(f, std::ios::binary) << text;
}

TEST(ScenePreloadTest, ModelsAndTexturesOfTheSceneAndItsPrefabsLoadOnAWorker) {
  const auto root = FreshDir("scene_preload");
  Write(root / "Models/Tri.gltf", TriangleGltf());
  // The PNGs do not go through Write, so their folders are made by hand.
  std::filesystem::create_directories(root / "Textures");
  std::filesystem::create_directories(root / "UI");
  // Four bytes a texel: 2x2 needs 16 bytes, and the 1x1 icon below needs 4.
  ASSERT_TRUE(ImageFile::WritePng((root / "Textures/Red.png").string(), 2, 2, std::vector<uint8_t>(16, 200)));
  ASSERT_TRUE(ImageFile::WritePng((root / "UI/Icon.png").string(), 1, 1, std::vector<uint8_t>(4, 9)));
  Write(root / "Materials/Red.mat.json", R"({"color": "#ff0000"})");
  // UI/Icon is named only in this prefab, so it can reach the cache only if the loader follows
  // object B into the prefab file.
  Write(root / "UI/Panel.prefab.json", R"({"name": "Panel", "components": [{"type": "Image", "fields": {"sprite": "UI/Icon"}}]})");
  // Object C names a model with no file and a path that climbs out of the root. Neither may add to
  // the count or stop the rest from loading.
  Write(root / "scenes/First.scene.json", R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"model": "Models/Tri",
      "materials": [{"texture": "Textures/Red"}], "material": "Materials/Red"}}]},
    {"name": "B", "prefab": "UI/Panel"},
    {"name": "C", "fields": {"note": "Models/Missing", "up": "../Models/Tri"}}]})");

  std::unique_ptr<Resources> pre;
  std::thread worker([&] { pre = ScenePreload::Load(root, "First"); });
  // The join comes before any look at pre, so the worker's write to it needs no lock.
  worker.join();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->cachedCount(), 3u) << "the model, the texture and the prefab's sprite; no material";

  Resources main(root);
  main.Adopt(*pre);
  auto model = pre->Load<Model>("Models/Tri");
  ASSERT_NE(model, nullptr);
  // Equal pointers are the point: a second decode would give an equal model at another address.
  EXPECT_EQ(main.Load<Model>("Models/Tri"), model);
  EXPECT_EQ(main.Load<Texture>("Textures/Red"), pre->Load<Texture>("Textures/Red"));
  EXPECT_EQ(main.Load<Texture>("UI/Icon")->width, 1);
  EXPECT_NE(main.Load<Material>("Materials/Red"), nullptr);  // loaded here, on the main thread
}

TEST(ScenePreloadTest, OddSceneTextsGiveBoundedPathsOrNone) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t paths;
    std::size_t prefabs;
  };
  // The brackets balance, so this is valid JSON and only its depth can be the reason for no paths.
  const std::string deep = std::string(5000, '[') + "\"Models/Deep\"" + std::string(5000, ']');
  std::string many = "[";
  // Each string is different and has a slash, so neither duplicates nor the path rules explain a
  // drop from 10000 to 4096.
  for (int i = 0; i < 10000; ++i) many += std::string(i ? "," : "") + "\"A/b" + std::to_string(i) + "\"";
  many += "]";
  const Case cases[] = {
      {"not JSON", "{\"objects\": [", 0, 0},
      {"nested past the depth bound", deep, 0, 0},
      {"more strings than the bound", many, 4096, 0},
      {"unsafe and slash-less strings are no paths", R"(["../x/y", "/etc/passwd", "Plain", "A/ok"])", 1, 0},
      {"a prefab is a path and a prefab", R"({"prefab": "UI/P"})", 1, 1},
  };
  for (const Case& c : cases) {
    // A fresh list for each case keeps the names of an earlier one out of the prefab count.
    std::vector<std::string> prefabs;
    EXPECT_EQ(ScenePreload::PathsIn(c.text, prefabs).size(), c.paths) << c.name;
    EXPECT_EQ(prefabs.size(), c.prefabs) << c.name;
  }
}

TEST(ScenePreloadTest, AMissingSceneGivesAnEmptyCache) {
  const auto root = FreshDir("scene_preload_missing");
  // The result is used without a null check: a scene that cannot be loaded must still give a
  // cache, just an empty one.
  EXPECT_EQ(ScenePreload::Load(root, "Nowhere")->cachedCount(), 0u);
  EXPECT_EQ(ScenePreload::Load(root, "../../etc/passwd")->cachedCount(), 0u);
}

}  // namespace
}  // namespace bh::test
