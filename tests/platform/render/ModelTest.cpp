#include <gtest/gtest.h>

#include <limits>

#include "GltfText.h"
#include "platform/render/Model.h"

namespace bh::test {
namespace {

using nlohmann::json;

TEST(ModelLoad, TheTestTriangleLoads) {
  auto m = Model::LoadText(TriangleGltf());
  ASSERT_EQ(m->meshes.size(), 1u);
  EXPECT_EQ(m->meshes[0].indices.size(), 3u);
  // Node 1 is node 0's child, so node 0 is the one root.
  EXPECT_EQ(m->roots, std::vector<int>{0});
  EXPECT_EQ(m->nodes[1].parent, 0);
}

// COLOR_0 gives each vertex its tint; a mesh without it has no colours (drawn white).
TEST(ModelLoad, VertexColoursAreReadWhenPresent) {
  EXPECT_TRUE(Model::LoadText(TriangleGltf())->meshes[0].colors.empty());
  // Accessor 3 starts with the third value, so 0.25 becomes the first vertex's red; the rest of
  // that tint, alpha included, is zero.
  auto m = Model::LoadText(TriangleGltf([](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 3; },
                                        {2, 0, 0.25f}));
  ASSERT_EQ(m->meshes[0].colors.size(), 3u);
  EXPECT_EQ(m->meshes[0].colors[0], vec4(0.25f, 0, 0, 0));
  EXPECT_EQ(m->meshes[0].colors[1], vec4(0));
}

// _LIGHT (the level generator's baked lamp light) is read as it is, unmirrored;
// models without it have none, so their draws light per pixel.
TEST(ModelLoad, BakedLightIsReadWhenPresent) {
  EXPECT_TRUE(Model::LoadText(TriangleGltf())->meshes[0].bakedLight.empty());
  auto m = Model::LoadText(TriangleGltf([](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["_LIGHT"] = 0; }));
  ASSERT_EQ(m->meshes[0].bakedLight.size(), 3u);
  EXPECT_EQ(m->meshes[0].bakedLight[1], vec3(1, 0, 0));
  EXPECT_EQ(m->meshes[0].bakedLight[2], vec3(0, 1, 0));
}

// Hostile models: each is refused with a reason, never read past a buffer or looped on.
TEST(ModelLoad, HostileModelsAreRefused) {
  auto jointsAt = [](int accessor) {
    return [accessor](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["JOINTS_0"] = accessor; };
  };
  // The float accessor as three components a vertex, its first value chosen.
  auto lightAt3 = [](json& d) {
    d["accessors"][3]["type"] = "VEC3";
    d["meshes"][0]["primitives"][0]["attributes"]["_LIGHT"] = 3;
  };
  struct Case {
    const char* name;
    std::function<void(json&)> patch;
    GltfValues values;
    const char* error;
  };
  const Case cases[] = {
      // count x stride wraps around to a small number that passes a plain bounds check
      {"count overflow", [](json& d) {
         d["bufferViews"][0]["byteStride"] = 16;
         d["accessors"][0]["count"] = (uint64_t(1) << 60) + 1;
       }, {}, "overflow"},
      {"count past buffer", [](json& d) { d["accessors"][0]["count"] = 4; }, {}, "runs past"},
      {"view offset overflow", [](json& d) { d["bufferViews"][0]["byteOffset"] = UINT64_MAX - 8; }, {}, "overflow"},
      {"view past buffer", [](json& d) { d["bufferViews"][0]["byteLength"] = 4096; }, {}, "runs past its buffer"},
      {"stride below element", [](json& d) { d["bufferViews"][0]["byteStride"] = 4; }, {}, "bad accessor layout"},
      {"no buffer", [](json& d) { d["bufferViews"][0]["buffer"] = 7; }, {}, "names no buffer"},
      // through a float 0xFFFFFFFF became 2^32 and wrapped to 0, passing the range check
      {"index 0xFFFFFFFF", {}, {0xFFFFFFFFu, 0, 0}, "index out of range"},
      {"index float", [](json& d) { d["meshes"][0]["primitives"][0]["indices"] = 0; }, {}, "unsigned integers"},
      {"joint past u16", jointsAt(2), {2, 70000, 0}, "joint index 70000 out of range"},
      {"joint negative float", jointsAt(3), {2, 0, -3.0f}, "unsigned integers"},
      {"joint huge float", jointsAt(3), {2, 0, 1e30f}, "unsigned integers"},
      {"parent cycle", [](json& d) { d["nodes"][1]["children"] = {0}; }, {}, "cycle"},
      {"two parents", [](json& d) { d["nodes"].push_back({{"name", "x"}, {"children", {1}}}); }, {}, "more than one parent"},
      {"two-node loop", [](json& d) {
         d["nodes"].push_back({{"name", "a"}, {"children", {3}}});
         d["nodes"].push_back({{"name", "b"}, {"children", {2}}});
       }, {}, "cycle"},
      {"self child", [](json& d) { d["nodes"][1]["children"] = {1}; }, {}, "cycle"},
      {"child out of range", [](json& d) { d["nodes"][1]["children"] = {9}; }, {}, "names no node"},
      {"mesh out of range", [](json& d) { d["nodes"][1]["mesh"] = 4; }, {}, "names no mesh"},
      {"skin joint out of range", [](json& d) { d["skins"] = {{{"joints", {0, 12}}}}; }, {}, "skin joint names no node"},
      {"skin out of range", [](json& d) { d["nodes"][0]["skin"] = 3; }, {}, "names no skin"},
      {"colour out of range", [](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 3; },
       {2, 0, 2.0f}, "COLOR_0 values must lie in 0..1"},
      {"colour scalar", [](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 1; }, {},
       "three or four components"},
      {"light of four components", [](json& d) { d["meshes"][0]["primitives"][0]["attributes"]["_LIGHT"] = 3; }, {},
       "_LIGHT must have three components"},
      {"negative light", lightAt3, {2, 0, -1.0f}, "_LIGHT values must lie in 0..64"},
      {"light not a number", lightAt3, {2, 0, std::numeric_limits<float>::quiet_NaN()}, "_LIGHT values"},
      {"light past the cap", lightAt3, {2, 0, 1e30f}, "_LIGHT values"},
      // buffers come embedded: a model never reads a file beside it (or anywhere else)
      {"outside file", [](json& d) { d["buffers"][0]["uri"] = "../../../etc/passwd"; }, {}, "etc/passwd"},
  };
  for (const auto& c : cases) {
    const std::string text = TriangleGltf(c.patch, c.values);
    try {
      Model::LoadText(text);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace bh::test
