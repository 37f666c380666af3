#pragma once
// The peer-hunt reference scene's per-step logic: the player circles, the
// agents wander between random navmesh goals and look for the player.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace bh {

class CharacterController;

class PeerHuntStep : public Component {
 public:
  int agents = 30;
  int seed = 12345;

  void Start() override;
  void FixedUpdate() override;

  long long visibleHits() const { return visibleHits_; }
  long long pathFailures() const { return pathFailures_; }
  long long steps() const { return steps_; }
  // A ray from an agent's eyes that first hit the agent itself (should stay 0).
  long long selfHits() const { return selfHits_; }
  // Sum of every capsule's position, weighted per axis: equal runs give equal sums.
  double PositionChecksum() const;

 private:
  struct Agent {
    CharacterController* body = nullptr;
    std::vector<vec3> path;
    std::size_t next = 0;
  };
  // Uniform in [lo, hi) from a 32-bit LCG, so every platform draws the same goals.
  float Uniform(float lo, float hi);
  void StepPlayer(float dt);
  void StepAgent(Agent& a, float dt);
  void PickGoal(Agent& a);
  void Look(const Agent& a);
  void PlaceCamera();

  CharacterController* player_ = nullptr;
  Transform* camera_ = nullptr;
  std::vector<Agent> agents_;
  uint64_t rng_ = 0;
  float playerVy_ = 0;
  vec3 forward_{0, 0, 1};
  long long visibleHits_ = 0, pathFailures_ = 0, steps_ = 0, selfHits_ = 0;
};

}  // namespace bh
