// The dressed levels as loaded: their static boxes come as a few merged meshes
// with baked occlusion, while the colliders stay where the level put them.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace bh::test {
namespace {

std::unique_ptr<Engine> Level(const std::string& scene) {
  auto engine = MakeEngine("DressedLevels_" + scene);
  engine->settings().Set("probe_address", "");
  EXPECT_TRUE(engine->LoadSceneNow(scene)) << scene;
  return engine;
}

// The renderers drawing a level's merged meshes.
std::vector<MeshRenderer*> StaticMeshes(const Engine& engine) {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>())
    if (r->model && r->model->path.rfind("Models/Level/", 0) == 0) out.push_back(r);
  return out;
}

class DressedLevelTest : public ::testing::TestWithParam<const char*> {};

// Every merged mesh has its occlusion (vertex alpha), darker in some corner and
// untouched in the open.
TEST_P(DressedLevelTest, StaticMeshesCarryBakedOcclusion) {
  auto engine = Level(GetParam());
  const auto meshes = StaticMeshes(*engine);
  ASSERT_FALSE(meshes.empty());
  float darkest = 1, brightest = 0;
  for (MeshRenderer* r : meshes) {
    auto m = r->sharedMesh();
    ASSERT_NE(m, nullptr) << r->gameObject()->name();
    ASSERT_EQ(m->colors.size(), m->positions.size()) << r->gameObject()->name();
    for (const vec4& c : m->colors) {
      darkest = std::min(darkest, c.a);
      brightest = std::max(brightest, c.a);
    }
  }
  EXPECT_LT(darkest, 0.6f);
  EXPECT_EQ(brightest, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, DressedLevelTest, ::testing::Values("Main", "Lobby", "GameBrumbo", "GameMonster"));

// A merged wall or floor keeps its collider, size and place in the navigation
// mesh; only its drawing moved into the level's meshes.
TEST(DressedLevelsTest, MergedBoxesKeepTheirColliders) {
  struct Case {
    const char* scene;
    const char* object;
    vec3 position;
    vec3 size;
  };
  const Case cases[] = {{"Lobby", "LobbyWallN0", {0, 1.5f, 12}, {24.5f, 3, 0.5f}},
                        {"GameMonster", "OuterWallW0", {-32, 2, 0}, {0.5f, 4, 64.5f}},
                        {"GameBrumbo", "TrainGround0", {-7, -0.25f, -80}, {44, 0.5f, 80}}};
  for (const Case& c : cases) {
    auto engine = Level(c.scene);
    GameObject* go = engine->Find(c.object);
    ASSERT_NE(go, nullptr) << c.scene << " " << c.object;
    auto* box = go->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << c.object;
    EXPECT_TRUE(box->navigationStatic) << c.object;
    EXPECT_EQ(box->size, c.size) << c.object;
    EXPECT_LT(glm::length(go->transform()->position() - c.position), 1e-4f) << c.object;
    EXPECT_EQ(go->GetComponentInChildren<MeshRenderer>(), nullptr) << c.object << " is drawn twice";
  }
}

// The static lamps' light is in the merged meshes where the lamps hang: under
// every lamp marked baked (so drawn only from the vertices) a floor, table or
// shelf top within half its reach is lit. A bake mirrored or shifted against
// the level fails here.
TEST(DressedLevelsTest, TheFloorUnderEachBakedLampIsLit) {
  for (const char* scene : {"Main", "Lobby", "Game", "GameMonster"}) {
    auto engine = Level(scene);
    const auto meshes = StaticMeshes(*engine);
    int lamps = 0;
    for (Light* l : engine->FindObjectsOfType<Light>()) {
      if (!l->baked) continue;
      const vec3 at = l->position();
      float brightest = 0;
      bool under = false;
      for (MeshRenderer* r : meshes) {
        auto m = r->sharedMesh();
        ASSERT_EQ(m->bakedLight.size(), m->positions.size()) << scene << " " << r->gameObject()->name();
        for (std::size_t i = 0; i < m->positions.size(); ++i) {
          const vec3 p = m->positions[i];
          if (m->normals[i].y < 0.9f || p.y > at.y - 0.5f || p.y < at.y - 0.5f * l->range ||
              glm::length(vec2(p.x - at.x, p.z - at.z)) > 1.5f)
            continue;
          under = true;
          brightest = std::max({brightest, m->bakedLight[i].x, m->bakedLight[i].y, m->bakedLight[i].z});
        }
      }
      if (!under) continue;  // a sign's short light on a wall
      ++lamps;
      EXPECT_GT(brightest, 0.05f) << scene << ": under " << l->gameObject()->name();
    }
    EXPECT_GT(lamps, 2) << scene;
  }
}

// In the lobby: the floor near a wall's foot is darker than in the middle of the hall.
TEST(DressedLevelsTest, LobbyFloorDarkensTowardsTheWalls) {
  auto engine = Level("Lobby");
  auto occlusionNear = [&](vec3 p) {
    float best = std::numeric_limits<float>::max(), value = -1;
    for (MeshRenderer* r : StaticMeshes(*engine)) {
      auto m = r->sharedMesh();
      for (std::size_t i = 0; i < m->positions.size(); ++i) {
        if (m->normals[i].y < 0.9f || std::abs(m->positions[i].y) > 0.01f) continue;
        const float d = glm::length(m->positions[i] - p);
        if (d < best) best = d, value = m->colors[i].a;
      }
    }
    return value;
  };
  // The nearest floor vertex to the west wall's face, 0.75 m from it.
  const float open = occlusionNear(vec3(0, 0, 0)), foot = occlusionNear(vec3(-11, 0, -5));
  EXPECT_GT(open, 0.95f);
  EXPECT_GE(foot, 0);
  EXPECT_LT(foot, open - 0.05f);
}

}  // namespace
}  // namespace bh::test
