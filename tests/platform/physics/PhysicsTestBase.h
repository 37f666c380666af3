#pragma once
// Demo scene loaded in a headless engine, with helpers to make colliders.
#include "EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"

namespace bh::test {

class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine->LoadSceneNow("PhysicsDemo"));
    physics = engine->GetSystem<PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
  }
  GameObject* Box(const std::string& name, vec3 pos, vec3 size, bool trigger = false) {
    GameObject* g = engine->CreateGameObject(name);
    g->transform()->SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return g;
  }
  // A player-sized capsule standing with its feet at `feet`.
  CharacterController* Player(vec3 feet) {
    GameObject* g = engine->CreateGameObject("Player");
    g->SetTag("Player");
    g->transform()->SetPosition(feet);
    auto* cc = g->AddComponent<CharacterController>();
    cc->center = vec3(0, 1, 0);
    return cc;
  }
  PhysicsSystem* physics = nullptr;
};

}  // namespace bh::test
