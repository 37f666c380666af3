/*
 * Drives the player through a running match by queueing key and mouse events and letting the
 * recorder run a frame with them. Play calls Decide before each step, so a decision sees the state
 * the last frame left and its events act in the next one. Decide first refreshes the thief list,
 * then lets a throw or side step in progress finish before it picks a target to aim at, walk to or
 * wait for.
 */
#include "MonsterAutopilot.h"

#include <cmath>
#include <cstdio>

#include "EngineFixture.h"
#include "characters/BotAwayFromEnemy.h"
#include "flow/AttackBots.h"
#include "flow/LoadZarvoImMonster.h"
#include "platform/nav/NavSystem.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

namespace bh::test {
namespace {

constexpr int kWatchThrow = 40;       // frames: the cube lives 0.6 s
constexpr int kStuckFrames = 60;      // a second of walking that got nowhere
constexpr int kSideStepFrames = 24;
constexpr float kWalkCone = 40;       // degrees off the way at which walking waits for the turn
constexpr float kAimTolerance = 1.5f;  // degrees
constexpr long long kGiveUpFrames = 25 * 60, kLeaveFrames = 15 * 60;

float Flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

float YawTo(vec3 from, vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

// Brings an angle into -180 up to but not including 180, so turns take the short way: 350 gives
// 530, 170 after fmod, then -10. fmod keeps the sign of its input, hence the added 360 for
// negative results.
float Wrap(float deg) {
  deg = std::fmod(deg + 180.0f, 360.0f);
  return (deg < 0 ? deg + 360.0f : deg) - 180.0f;
}

}  // namespace

bool MonsterAutopilot::Play(double seconds) {
  const int loads = engine_.sceneLoadCount();
  const int frames = static_cast<int>(seconds / kDt);
  for (int f = 0; f < frames && !engine_.quitting(); ++f) {
    // No player, no decision, but the frame still runs and counts towards the time limit.
    if (FPSController* player = StaticS::_FPSController.Get()) Decide(*player);
    rec_.Step();
    played_ = (f + 1) * kDt;
    if (engine_.sceneLoadCount() != loads) return engine_.sceneName() == "Win";
  }
  return false;
}

// Velocity is the position change since the previous frame, so a thief seen for the first time
// counts as standing still. Replacing last_ as a whole also drops the thieves that are gone.
void MonsterAutopilot::Track() {
  thieves_.clear();
  std::map<GameObject*, vec3> now;
  for (const auto& ref : LoadZarvoImMonster::_Bots) {
    GameObject* o = ref.Get();
    if (!o || !o->activeSelf() || o->IsDestroying()) continue;
    const vec3 p = o->transform()->position();
    auto was = last_.find(o);
    const vec3 v = was == last_.end() ? vec3(0) : (p - was->second) / kDt;
    now[o] = p;
    auto* runner = o->GetComponent<BotAwayFromEnemy>();
    thieves_.push_back({o, p, v, runner != nullptr, runner && runner->currentState == BotAwayFromEnemy::kRestSafe});
  }
  last_ = std::move(now);
}

// The result points into thieves_ and holds only until the next Track. Changing target restarts
// the give-up clock; a target kept for more than 1500 frames is passed over for the next 900.
const MonsterAutopilot::Thief* MonsterAutopilot::ChooseTarget(vec3 from) {
  const long long now = engine_.time().frameCount;
  if (target_ && now - targetSince_ > kGiveUpFrames) {
    leftUntil_[target_] = now + kLeaveFrames;
    target_ = nullptr;
  }
  const Thief* best = nullptr;
  for (const Thief& t : thieves_) {
    if (t.runner && !t.resting) continue;  // on the move: left until it rests
    if (auto left = leftUntil_.find(t.object); left != leftUntil_.end() && left->second > now) continue;
    if (!best || Flat(from, t.position) < Flat(from, best->position)) best = &t;
  }
  GameObject* chosen = best ? best->object : nullptr;
  if (chosen != target_) targetSince_ = now;
  target_ = chosen;
  return best;
}

bool MonsterAutopilot::CooldownOver() const {
  const AttackBots* attack = engine_.FindObjectOfType<AttackBots>();
  return attack && attack->_TimerLeftAction <= 0;
}

// Sends a key event only when the state changes, and each change restarts the stuck count.
void MonsterAutopilot::Hold(bool w) {
  if (w == walking_) return;
  walking_ = w;
  rec_.Give(w ? "key down W" : "key up W");
  stuckFrames_ = 0;
}

float MonsterAutopilot::HeadingError(const FPSController& player, vec3 at) {
  const vec3 f = player.transform()->forward();
  return Wrap(YawTo(player.transform()->position(), at) - glm::degrees(std::atan2(f.x, f.z)));
}

// Measures from bodyRotationX, while HeadingError reads the transform. Turns under 0.2 degrees are
// dropped, well inside the aim tolerance.
void MonsterAutopilot::Face(FPSController& player, vec3 at) {
  const float turn = Wrap(YawTo(player.transform()->position(), at) - player.bodyRotationX);
  if (std::fabs(turn) < 0.2f) return;
  // The mouse turns the body 0.3 degrees a pixel at sensitivity 1.
  const float pixels = turn / (0.3f * StaticS::_Setup_Sensitivity);
  char line[64];
  std::snprintf(line, sizeof line, "mouse move by %.3f 0", pixels);
  rec_.Give(line);
}

void MonsterAutopilot::WalkTo(FPSController& player, vec3 goal) {
  const vec3 from = player.transform()->position();
  NavMeshPath path;
  vec3 next = goal;
  if (NavSystem* nav = engine_.GetSystem<NavSystem>(); nav && nav->CalculatePath(from, goal, path))
    for (const vec3& c : path.corners)
      if (Flat(from, c) > 0.4f) {
        next = c;
        break;
      }
  Face(player, next);
  Hold(std::fabs(HeadingError(player, next)) < kWalkCone);
  if (!walking_) return;
  if (++stuckFrames_ == 1) stuckFrom_ = from;
  if (stuckFrames_ < kStuckFrames) return;
  const bool stuck = Flat(from, stuckFrom_) < 0.5f;
  stuckFrames_ = 0;
  if (!stuck) return;
  Hold(false);
  rec_.Give("key down D");
  unstick_ = kSideStepFrames;
}

void MonsterAutopilot::Decide(FPSController& player) {
  Track();
  if (throwFrames_ > 0) {
    // Releases R one frame after the press; the remaining frames only wait for the cube.
    if (--throwFrames_ == kWatchThrow - 1) rec_.Give("key up R");
    return;
  }
  if (unstick_ > 0) {
    if (--unstick_ == 0) rec_.Give("key up D");
    return;
  }
  const vec3 at = player.transform()->position();
  const Thief* target = ChooseTarget(at);
  if (!target) {
    Hold(false);
    return;
  }
  const float d = Flat(at, target->position);
  // At distance 8.6 the flight is 7 / 14 = 0.5 s, so a thief moving at 2 units a second is led by
  // 1 unit.
  const float flight = std::max(0.0f, d - 1.6f) / kCubeSpeed;
  const vec3 aim = target->position + target->velocity * flight;
  if (Flat(at, aim) <= kCubeReach && CooldownOver()) {
    Hold(false);
    Face(player, aim);
    if (std::fabs(HeadingError(player, aim)) < kAimTolerance) {
      rec_.Give("key down R");
      throwFrames_ = kWatchThrow;
      ++throws_;
    }
    return;
  }
  if (d > (target->runner ? kRunnerStandOff : kStandOff)) {
    WalkTo(player, target->position);
    return;
  }
  Hold(false);
  Face(player, target->position);
}

}  // namespace bh::test
