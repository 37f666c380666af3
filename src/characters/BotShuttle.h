#pragma once
#include "characters/Bots.h"

// A simple walker for test levels: goes back and forth between its start and
// a second point, idling a moment at each end.
class BotShuttle : public Bots {
 public:
  bh::vec3 _PointB{0};
  float _PauseTime = 1;

  static constexpr float kArrive = 0.3f;
  // _State when there is nothing to walk to.
  static constexpr int kStranded = -1;

  void Start() override;
  void Update() override;

 private:
  // Heads for the current end; false when it lies off the mesh.
  bool StartLeg(bh::NavMeshAgent& agent);
  bool Arrived(const bh::NavMeshAgent& agent) const;

  bh::vec3 pointA_{0};
  bool toB_ = true;
  bool walking_ = false;
  float wait_ = 0;
};
