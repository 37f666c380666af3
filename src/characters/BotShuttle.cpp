#include "characters/BotShuttle.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(BotShuttle) {
  r.Base("Bots");
  r.Field("_PointB", &BotShuttle::_PointB).Field("_PauseTime", &BotShuttle::_PauseTime);
}

void BotShuttle::Start() {
  Bots::Start();
  pointA_ = transform()->position();
  if (!_CheckPath(_PointB)) _State = -1;  // nothing to walk to
}

void BotShuttle::Update() {
  bh::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (!agent || _State < 0) return;
  if (wait_ > 0) {
    wait_ -= gameObject()->engine().time().deltaTime;
    SetAnimate("idle");
    return;
  }
  const bh::vec3 target = toB_ ? _PointB : pointA_;
  bh::vec3 flat = transform()->position() - target;
  flat.y = 0;
  if (glm::length(flat) < 0.3f) {
    toB_ = !toB_;
    wait_ = _PauseTime;
    SetAnimate("idle");
    return;
  }
  if (glm::distance(agent->destination(), target) > 0.01f || !agent->hasPath()) agent->SetDestination(target);
  SetAnimate("walk");
}
