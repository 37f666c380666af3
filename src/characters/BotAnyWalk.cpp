/*
 * Alternates between picking a random spot and walking to it, running one _State step per frame.
 * Choose accepts a spot only when _CheckPath finds a complete path; Walk then handles both the
 * trip and the pause at its end before handing back to Choose.
 */
#include "characters/BotAnyWalk.h"

#include "characters/BotSteer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(BotAnyWalk) { r.Inherit<Bots>(); }

void BotAnyWalk::Start() { Bots::Start(); }

void BotAnyWalk::Update() {
  switch (_State) {
    case kChoose: Choose(); break;
    case kWalk: Walk(engine().time().deltaTime); break;
    default: break;
  }
}

int BotAnyWalk::Sign() { return engine().random().Range(0, 2) == 0 ? -1 : 1; }

void BotAnyWalk::Choose() {
  bh::Random& rnd = engine().random();
  float forward = static_cast<float>(Sign());
  forward *= static_cast<float>(rnd.Range(kMinStep, kMaxStep + 1));
  float side = static_cast<float>(Sign());
  side *= static_cast<float>(rnd.Range(kMinStep, kMaxStep + 1));
  const bh::Transform* t = transform();
  _PointGo = t->position() + t->forward() * forward + t->right() * side;
  // A rejected spot leaves _State at kChoose, so the next frame draws another one.
  if (!_CheckPath(_PointGo)) {
    SetAnimate("idle");
    return;
  }
  BotSteer::GoTo(*this, _PointGo);
  _State = kWalk;
  _TimeWait = rnd.Range(1.1f, 2.0f);
  _animation = rnd.Range(0, 2) == 0 ? "waving" : "idle";
  _timeZastryal = 0;
}

void BotAnyWalk::Walk(float dt) {
  bh::vec3 pos = transform()->position();
  if (glm::distance(pos, _PointGo) > kArrive) {
    SetAnimate("walk");
    bh::vec3 d = pos - _oldPosition;
    // Standing still adds to the timer and moving again does not clear it: more than 0.5 s of
    // standstill in total over one leg drops the spot.
    if (glm::dot(d, d) < 1e-10f) {
      _timeZastryal += dt;
      if (_timeZastryal > kStuckSeconds) _State = kChoose;
    }
    _oldPosition = pos;
    return;
  }
  BotSteer::Halt(*this);
  SetAnimate(_animation);
  _TimeWait -= dt;
  if (_TimeWait <= 0) _State = kChoose;
}
