#pragma once
#include "platform/core/Component.h"

// The thrown attack: flies forward for a moment and catches every thief
// ("Bot") it touches, which drops a cube in a puff of smoke.
class CubeAttack : public bh::Component {
 public:
  // How it flies is part of its template.
  float _Speed = 12;
  float _LifeTime = 0.6f;

  static constexpr const char* kBotTag = "Bot";
  static constexpr const char* kCubePath = "Objects/cube";
  static constexpr const char* kSmokePath = "Engine/FX/Smoke";
  static constexpr float kCubeDrop = 0.28f;
  static constexpr float kSmokeRise = 1;
  static constexpr float kSlowdown = -2;
  static constexpr float kSlowdownSeconds = 5;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(bh::Collider& other) override;
  // What a catch does to the bot, the counter, the world and the player.
  static void Catch(bh::GameObject& bot);
};
