#pragma once
#include "EngineFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavSystem.h"

namespace bh::test {

class NavTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("PhysicsDemo"));
    nav = engine->GetSystem<NavSystem>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->hasNavMesh());
  }
  NavMeshAgent* Agent(vec3 at, const std::string& name = "Bot") {
    GameObject* g = engine->CreateGameObject(name);
    g->transform()->SetPosition(at);
    return g->AddComponent<NavMeshAgent>();
  }
  // Steps frames of 1/60 s until pred holds; the simulated seconds it took, or -1.
  template <class P> double SecondsUntil(P pred, double limit) {
    for (int i = 1; i <= limit * 60; ++i) {
      engine->Step(1.0f / 60);
      if (pred()) return i / 60.0;
    }
    return -1;
  }
  // Distance on the ground plane (the mesh lies a few centimetres above the floor).
  static float Flat(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }
  NavSystem* nav = nullptr;
};

}  // namespace bh::test
