#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

// The blue monster's voice: footsteps while it moves, a growl when a chase
// starts, a roar at the catch, and the tension music for as long as a chase is on.
class MonsterSounds {
 public:
  static constexpr const char* kStepPath = "Sounds/Monster/step";
  static constexpr const char* kGrowlPath = "Sounds/Monster/growl";
  static constexpr const char* kRoarPath = "Sounds/Monster/roar";
  static constexpr const char* kTensionPath = "Sounds/Music/tension";
  static constexpr double kStepInterval = 0.55;

  explicit MonsterSounds(bh::Component& owner) : owner_(owner) {}
  // Called every frame with whether a chase is on; growls and starts or stops the music on a change.
  void Chase(bool on);
  void Catch();
  // The footstep sequence, run on the owner; `moving` says whether to step now.
  bh::Coroutine Steps(std::function<bool()> moving);
  bool chasing() const { return chasing_; }
  bh::GameObject* tension() const { return tension_.Get(); }

 private:
  void Play(const char* path);
  bh::Component& owner_;
  bool chasing_ = false;
  bh::Ref<bh::GameObject> tension_;
};
