#include "characters/BotShuttle.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(BotShuttle) {
  r.Inherit<Bots>();
  r.Field("_PointB", &BotShuttle::_PointB).Field("_PauseTime", &BotShuttle::_PauseTime);
}

void BotShuttle::Start() {
  Bots::Start();
  pointA_ = transform()->position();
  if (!_CheckPath(_PointB)) _State = kStranded;
}

bool BotShuttle::StartLeg(bh::NavMeshAgent& agent) {
  walking_ = agent.SetDestination(toB_ ? _PointB : pointA_);
  return walking_;
}

// The agent's destination is the end snapped onto the mesh, so an end on the
// mesh's eroded rim still counts as reached.
bool BotShuttle::Arrived(const bh::NavMeshAgent& agent) const {
  bh::vec3 flat = transform()->position() - agent.destination();
  flat.y = 0;
  return glm::length(flat) < kArrive;
}

void BotShuttle::Update() {
  bh::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (!agent || _State == kStranded) return;
  if (wait_ > 0) {
    wait_ -= engine().time().deltaTime;
    SetAnimate("idle");
    return;
  }
  if (!walking_ && !StartLeg(*agent)) return;  // the mesh may not be ready yet
  if (Arrived(*agent)) {
    toB_ = !toB_;
    walking_ = false;
    wait_ = _PauseTime;
    SetAnimate("idle");
    return;
  }
  SetAnimate("walk");
}
