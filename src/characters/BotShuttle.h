#pragma once
#include "characters/Bots.h"

// A simple walker for test levels: goes back and forth between its start and
// a second point, idling a moment at each end.
class BotShuttle : public Bots {
 public:
  bh::vec3 _PointB{0};
  float _PauseTime = 1;

  void Start() override;
  void Update() override;

 private:
  bh::vec3 pointA_{0};
  bool toB_ = true;
  float wait_ = 0;
};
