/*
 * Loops through choosing a target, hunting it and retreating, once Opening has gathered the patrol
 * points and targets. Each frame Update looks at the distance to the player and the health lost
 * before it runs the current state, so either can turn a hunt into a retreat. _LifesSave links the
 * steps: DamageReaction lowers it to the current health, and Arrive restores health to it. The win
 * is decided in RetreatStep alone.
 */
#include "characters/Brumbo.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/FPSController.h"
#include "state/EventManager.h"
#include "state/PrefabS.h"
#include "state/SceneChange.h"
#include "state/StaticS.h"

BH_COMPONENT(Brumbo) { r.Inherit<Bots>(); }

bh::vec3 Brumbo::position() const { return transform()->position(); }

float Brumbo::Now() { return static_cast<float>(engine().time().time); }

void Brumbo::Start() {
  // Has to come before Bots::Start, which copies _ValueSpeed to the agent, and before the starting
  // health is recorded below.
  ApplyLevel();
  Bots::Start();
  _LifesSave = _valueLifes;
  _LifesMax = _valueLifes;
  StartCoroutine(Opening());
}

void Brumbo::ApplyLevel() {
  const int level = StaticS::_LevelPlayer;
  // Level 3 gives 15 more health, 0.6 more speed and a pause of 3.5 s; from level 10 on the pause
  // is 0.
  _valueLifes += 5 * level;
  _ValueSpeed += 0.2f * static_cast<float>(level);
  _timerWaitState0 = std::max(0.0f, kWaitAtLevel0 - 0.5f * static_cast<float>(level));
  if (_ValueSpeed > kSpeedCap) _ValueSpeed = kSpeedCap;
}

bh::Coroutine Brumbo::Opening() {
  co_await bh::Wait(kStartDelay);
  _StartGame = true;
  for (ClassPoints0* p : engine().FindObjectsOfType<ClassPoints0>()) _pointsGo.emplace_back(p);
  for (bh::GameObject* v : engine().FindGameObjectsWithTag(kTargetTag)) _Vagons.emplace_back(v);
  // The first attack waits its pause like every later one.
  if (_State == kChoosing) _timerState0 = Now();
}

// The fraction is cut off: a starting health of 100 gives 20, and 47 gives 9.
int Brumbo::ReactionStep() const { return static_cast<int>(static_cast<float>(_LifesMax) * 20.0f / 100.0f); }

bh::vec3 Brumbo::NearestPoint(bh::vec3 from) const {
  float best = 99999;
  bh::vec3 at(0);
  for (const auto& ref : _pointsGo) {
    const ClassPoints0* p = ref.Get();
    if (!p) continue;
    float d = glm::distance(from, p->transform()->position());
    if (d < best) {
      best = d;
      at = p->transform()->position();
    }
  }
  return at;
}

void Brumbo::Update() {
  if (!_StartGame) return;
  const FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  _DistanseToPlayer = glm::distance(position(), player->transform()->position());
  if (_DistanseToPlayer > kLostDistance) Retreat();
  DamageReaction();
  switch (_State) {
    case kRetreating: RetreatStep(); break;
    case kHunting: HuntStep(); break;
    case kChoosing: ChooseStep(); break;
    default: break;
  }
}

void Brumbo::Retreat() {
  _State = kRetreating;
  _PointGo = NearestPoint(position());
  GoTo(_PointGo);
}

void Brumbo::DamageReaction() {
  // With a checkpoint of 100 and a step of 20, health 81 does nothing and 80 starts a retreat; the
  // checkpoint then becomes 80, so the next one comes at 60.
  if (_LifesSave - ReactionStep() < _valueLifes) return;
  // Damage taken during a retreat leaves the checkpoint alone, and Arrive undoes it unless health
  // reached zero first.
  if (_State == kRetreating) return;
  _LifesSave = _valueLifes;
  bh::Log::Info("Train: the monster is driven off at health " + std::to_string(_valueLifes));
  Retreat();
  SetSpeed(kReactionSpeed);
  Sound(kDamageBigSound);
}

void Brumbo::RetreatStep() {
  if (_valueLifes <= 0 && _StateLoadEndScene == 0) {
    // Makes the win scene load once; later frames stop at the check below.
    _StateLoadEndScene = 1;
    bh::Log::Info("Train: the monster is shot down");
    SceneChange::_LoadScene(*this, "Win");
    return;
  }
  if (_StateLoadEndScene == 1) return;
  SetSpeed(kRetreatSpeed);
  SetAnimate("walk");
  if (glm::distance(position(), _PointGo) < kArriveDistance) Arrive();
}

void Brumbo::Arrive() {
  _valueLifes = _LifesSave;
  // The monster runs to the patrol point nearest to itself but reappears at the one nearest to the
  // player.
  if (const FPSController* player = StaticS::_FPSController.Get()) _TeleporteT(NearestPoint(player->transform()->position()));
  EnterChoosing();
  StaticS::_AddMoney(kRewardCoins);
  EventManager::TriggerEvent("changeMoney");
}

void Brumbo::EnterChoosing() {
  _State = kChoosing;
  _timerState0 = Now();
}

void Brumbo::HuntStep() {
  const bh::GameObject* target = _Bot.Get();
  if (!target || target->IsDestroying()) {
    EnterChoosing();
    return;
  }
  const bh::vec3 at = target->transform()->position();
  GoTo(at);
  SetAnimate("walk");
  const float d = glm::distance(at, position());
  // At 45 units from the target the speed is 30, at 35 it is 20, and at 25 it is _ValueSpeed,
  // which ApplyLevel caps at 12.
  SetSpeed(d > kFarSpeedDistance ? kFarSpeed : d > kNearSpeedDistance ? kNearSpeed : _ValueSpeed);
  if (d >= kReachDistance) return;
  // Leaving kHunting at once makes one approach cost one life.
  Retreat();
  StaticS::_Lifes -= 1;
  bh::Log::Info("Train: the monster reached a wagon, lives " + std::to_string(StaticS::_Lifes));
  EventManager::TriggerEvent("changeLifes");
  engine().Instantiate(kBloodPath);
  Sound(kDamageSound);
}

void Brumbo::ChooseStep() {
  SetAnimate("idle");
  if (Now() - _timerState0 < _timerWaitState0) return;
  // Drawing from the live targets alone gives each the same chance. With none left the monster
  // stays idle and looks again next frame.
  std::vector<bh::GameObject*> live;
  for (const auto& ref : _Vagons)
    if (bh::GameObject* v = ref.Get(); v && !v->IsDestroying()) live.push_back(v);
  if (live.empty()) return;
  _Bot = live[engine().random().Range(0, static_cast<int>(live.size()))];
  _State = kHunting;
}

// A teleport leaves the agent stopped; a new destination resumes it.
void Brumbo::GoTo(bh::vec3 target) {
  if (bh::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(target);
}

void Brumbo::SetSpeed(float speed) {
  if (bh::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->speed = speed;
}

void Brumbo::Sound(const char* path) {
  if (PrefabS* loader = PrefabS::instance.Get()) loader->_LoadAsync(path, position());
}
