/*
 * Runs a flight state machine that waits until Activate has gathered the run and safe points, half
 * a second after Start. Update then passes the player to Step, which handles one state per frame:
 * choose a run point, set the destination, run, rest, go to a safe point, rest there. The two
 * choosing methods only fill currentRunPoint and nearestSavePoint; Step orders the moves towards
 * them.
 */
#include "characters/BotAwayFromEnemy.h"

#include <limits>

#include "characters/BotSteer.h"
#include "characters/ClassPoints0.h"
#include "characters/ClassPoints1.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/nav/NavSystem.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

BH_COMPONENT(BotAwayFromEnemy) {
  r.Inherit<Bots>()
      .Field("runPointsList", &BotAwayFromEnemy::runPointsList)
      .Field("savePointsList", &BotAwayFromEnemy::savePointsList)
      .Field("minRunDistance", &BotAwayFromEnemy::minRunDistance);
}

namespace {
// The first of the nearest points; `fallback` when there are none.
bh::vec3 Nearest(const std::vector<bh::vec3>& points, const bh::vec3& from, const bh::vec3& fallback) {
  bh::vec3 best = fallback;
  float bestD = std::numeric_limits<float>::infinity();
  for (const bh::vec3& p : points) {
    float d = glm::distance(p, from);
    if (d < bestD) {
      bestD = d;
      best = p;
    }
  }
  return best;
}
}  // namespace

void BotAwayFromEnemy::Start() {
  Bots::Start();
  StartCoroutine(Activate());
}

// With no points at all the bot's own spot stands in for them: it stays put
// rather than heading for the world origin through walls.
bh::Coroutine BotAwayFromEnemy::Activate() {
  co_await bh::Wait(kActivateDelay);
  if (FPSController* p = StaticS::_FPSController.Get()) player = p->gameObject();
  for (ClassPoints0* c : engine().FindObjectsOfType<ClassPoints0>()) runPointsList.push_back(c->transform()->position());
  for (ClassPoints1* c : engine().FindObjectsOfType<ClassPoints1>()) savePointsList.push_back(c->transform()->position());
  currentRunPoint = position();
  nearestSavePoint = Nearest(savePointsList, position(), position());
  BotSteer::GoTo(*this, nearestSavePoint);
  currentState = kToSafe;
  // Opens Update; before this point Step would have neither points nor a destination to work with.
  _Activate = true;
}

void BotAwayFromEnemy::ChooseRunPoint() {
  const bh::GameObject* p = player.Get();
  if (p) {
    // Picks the point with the smallest angle to the player's forward direction: of two points at
    // 15 and 90 degrees, both farther than minRunDistance from the bot, the one at 15 wins. When
    // every point is too near, currentRunPoint keeps its earlier value.
    float bestAngle = 360;
    bh::vec3 eye = p->transform()->position();
    bh::vec3 forward = p->transform()->forward();
    for (const bh::vec3& point : runPointsList) {
      if (glm::distance(point, position()) <= minRunDistance) continue;
      bh::vec3 dir = point - eye;
      // The height difference is dropped, so the floor a point lies on does not change its angle.
      dir.y = 0;
      float angle = bh::AngleDeg(forward, dir);
      if (angle < bestAngle) {
        bestAngle = angle;
        currentRunPoint = point;
      }
    }
  }
  currentState = kStartRun;
}

void BotAwayFromEnemy::ChooseSafePoint() {
  std::vector<bh::vec3> projected;
  if (const bh::NavSystem* nav = engine().GetSystem<bh::NavSystem>()) {
    for (const bh::vec3& s : savePointsList) {
      bh::NavMeshHit hit;
      // Safe points with no mesh within kProjectDistance are left out. If none remain,
      // nearestSavePoint becomes the bot's own position, so kRestRun measures distance 0 and the
      // bot passes through kToSafe to rest where it stands.
      if (nav->SamplePosition(s, kProjectDistance, hit)) projected.push_back(hit.position);
    }
  }
  nearestSavePoint = Nearest(projected, position(), position());
}

void BotAwayFromEnemy::Update() {
  if (!_Activate) return;
  // A player that is gone (or not yet there) scares nobody this frame.
  const FPSController* fps = StaticS::_FPSController.Get();
  if (fps && !player) player = fps->gameObject();
  const bh::GameObject* p = fps ? player.Get() : nullptr;
  if (!p) return;
  Step(*p);
}

bool BotAwayFromEnemy::Near(const bh::GameObject& p, float distance, bool sameFloor) const {
  bh::vec3 pp = p.transform()->position();
  if (glm::distance(pp, position()) >= distance) return false;
  // With sameFloor set, a player 5 units away but 3 higher is not near; without it, the same
  // player is.
  return !sameFloor || std::abs(pp.y - position().y) < kSameFloor;
}

void BotAwayFromEnemy::Step(const bh::GameObject& p) {
  switch (currentState) {
    case kChoose: ChooseRunPoint(); break;
    case kStartRun:
      BotSteer::GoTo(*this, currentRunPoint);
      currentState = kRunning;
      break;
    case kRunning:
      SetAnimate("walk");
      if (BotSteer::DistanceTo(*this, currentRunPoint) < kArrive) {
        currentState = kRestRun;
        if (bh::NavMeshAgent* a = _NavMeshAgent.Get()) a->ResetPath();
        ChooseSafePoint();
      }
      break;
    case kRestRun:
      SetAnimate("idle");
      if (Near(p, kScareDistance, true)) currentState = kChoose;
      // Comes after the scare check and overrides it: a bot closer to the safe point than the
      // player is goes there even with the player within 20 units.
      if (BotSteer::DistanceTo(*this, nearestSavePoint) < glm::distance(p.transform()->position(), nearestSavePoint)) {
        BotSteer::GoTo(*this, nearestSavePoint);
        currentState = kToSafe;
      }
      break;
    case kToSafe:
      SetAnimate("walk");
      if (BotSteer::DistanceTo(*this, nearestSavePoint) < kArrive) {
        currentState = kRestSafe;
        if (bh::NavMeshAgent* a = _NavMeshAgent.Get()) a->ResetPath();
      }
      // Checked after the arrival, so a scare in the same frame wins over kRestSafe. Height is
      // ignored here, unlike in the two resting states.
      if (Near(p, kScareDistance, false)) currentState = kChoose;
      break;
    case kRestSafe:
      SetAnimate("idle");
      // At a safe point the bot lets the player come within 8 units before it flees, instead of
      // 20.
      if (Near(p, kScareAtSafe, true)) currentState = kChoose;
      break;
    default: break;
  }
}
