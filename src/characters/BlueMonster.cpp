/*
 * Runs a monster as a state machine stepped once per frame: Update refreshes the sight line, lets
 * detection refill the chase timer or start a catch, then moves the monster by timer and state.
 * Two coroutines work beside it, one releasing the first patrol after a delay, the other ending a
 * catch. Patrol, chase and catch share _State, _EnemySeePlayer and _CameraDead, while lives and
 * the player's state live in StaticS, so a catch also switches detection off until recovery.
 */
#include "characters/BlueMonster.h"

#include "ads/ADSNolli.h"
#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "player/CanvasControll.h"
#include "player/FPSController.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(BlueMonster) {
  r.Inherit<Bots>()
      .Field("_pointsGo", &BlueMonster::_pointsGo)
      .Field("_distanceSee", &BlueMonster::_distanceSee)
      .Field("_DeadCameraPos", &BlueMonster::_DeadCameraPos)
      .Field("_TimePointWait", &BlueMonster::_TimePointWait)
      .Field("_EnemySeePlayerSetup", &BlueMonster::_EnemySeePlayerSetup);
}

namespace {

// The player's collider may sit on a child or on a layer ordinary rays skip
// (its own use-ray must not hit itself), so the sight ray looks for it too.
bool BelongsToPlayer(const bh::GameObject* obj) {
  // Starts at the object itself and climbs to the root; a null object skips the loop and gives
  // false.
  for (const bh::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->CompareTag("Player")) return true;
  return false;
}

int SightMask(const FPSController& player) {
  // For example, a player on layer 8 adds bit 256 to the default mask.
  return bh::Layers::kDefaultRaycastMask | (1 << player.gameObject()->layer());
}

}  // namespace

bh::vec3 BlueMonster::position() const { return transform()->position(); }

void BlueMonster::Start() {
  Bots::Start();
  _State = kNotReady;
  StartCoroutine(LoadPoints());
  StartCoroutine(_Sounds.Steps([this] { return _State == kWalking || _State == kChasing; }));
  _spawnPosition = position();
}

bh::Coroutine BlueMonster::LoadPoints() {
  co_await bh::Wait(kPointLoadDelay);
  // Appends to any markers already in the list, so one listed twice takes two of the indices
  // WaitStep draws from.
  for (ClassPoints0* p : engine().FindObjectsOfType<ClassPoints0>()) _pointsGo.emplace_back(p);
  _State = kWaiting;
}

void BlueMonster::Update() {
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  SightGeometry(*player);
  // Detection needs the angle and direction computed just above. In game mode 0 it is skipped, but
  // Behave still runs.
  if (StaticS::_GameMode != 0) Detect(*player);
  Behave(*player);
  _Sounds.Chase(_EnemySeePlayer > 0 && _State != kCatching);
}

void BlueMonster::SightGeometry(const FPSController& player) {
  bh::vec3 eye = position() + bh::vec3(0, kEyeHeight, 0);
  bh::vec3 target = player.transform()->position() + bh::vec3(0, kTargetHeight, 0);
  bh::vec3 d = target - eye;
  // Normalizing a zero-length vector would divide by zero.
  _DirectionNormalize = glm::length(d) > 0 ? glm::normalize(d) : bh::vec3(0);
  _Angle = bh::AngleDeg(_DirectionNormalize, transform()->forward());
}

// The angle and the player's state are part of the same test as the ray, and
// cheaper: when either fails the ray's answer cannot matter, so none is cast
// (hit keeps the last ray's answer).
bool BlueMonster::SeesPlayer() {
  if (_Angle > kSightAngle || StaticS::_StatePlayer != StaticS::kStateNormal) return false;
  const FPSController* player = StaticS::_FPSController.Get();
  bh::vec3 eye = position() + bh::vec3(0, kEyeHeight, 0);
  // Cleared so that a miss cannot leave the previous ray's object behind.
  hit = bh::RaycastHit{};
  if (!bh::Physics::Raycast(eye, _DirectionNormalize, _distanceSee, hit, SightMask(*player))) return false;
  return BelongsToPlayer(hit.gameObject());
}

void BlueMonster::Detect(const FPSController& player) {
  if (!SeesPlayer()) return;
  if (glm::distance(player.transform()->position(), position()) <= kCatchDistance)
    Catch(*StaticS::_FPSController.Get());
  else
    _EnemySeePlayer = _EnemySeePlayerSetup;
}

// _CameraDead doubles as the guard: while that camera lives, a repeated catch only holds the
// monster in place and costs no second life.
void BlueMonster::Catch(FPSController& player) {
  _TeleporteT(position());
  _State = kCatching;
  if (_CameraDead) return;
  _Sounds.Catch();
  CreateCameraDead();
  StaticS::_StatePlayer = StaticS::kStateDead;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Hide();
  StaticS::_Lifes -= 1;
  EventManager::TriggerEvent("changeLifes");
  StartCoroutine(Recovery());
  player._SetSpawn();
  // Behave does not count this down while catching, so leftover time would restart the chase right
  // after recovery.
  _EnemySeePlayer = 0;
  engine().Instantiate(kBloodPath);
}

void BlueMonster::CreateCameraDead() {
  bh::GameObject* cam = engine().Instantiate(kCameraDeadPath, std::nullopt, std::nullopt, transform());
  if (!cam) return;
  if (bh::GameObject* at = _DeadCameraPos.Get())
    cam->transform()->SetPositionAndRotation(at->transform()->position(), at->transform()->rotation());
  else
    bh::Log::Error("BlueMonster: _DeadCameraPos is not set");
  _CameraDead = cam;
}

// With two lives before the catch, one remains and play resets; with one, the count reaches 0 and
// the scene changes, leaving the player dead and the controls hidden.
bh::Coroutine BlueMonster::Recovery() {
  co_await bh::Wait(kRecoveryDelay);
  ADSNolli::RequestInter();
  if (StaticS::_Lifes <= 0) {
    _LoadSceneWin("GameOver");
    co_return;
  }
  engine().Instantiate(kLifeMinusPath);
  ResetAfterCatch();
}

void BlueMonster::ResetAfterCatch() {
  _TeleporteT(_spawnPosition);
  if (bh::GameObject* cam = _CameraDead.Get()) {
    bh::Remove(cam);
  }
  // Must be empty again, or the next catch would stop at its guard.
  _CameraDead = nullptr;
  _State = kWaiting;
  StaticS::_StatePlayer = StaticS::kStateNormal;
  if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_Show();
}

void BlueMonster::_LoadSceneWin(const std::string& name) { SceneChange::_LoadScene(*this, name); }

void BlueMonster::Halt() { GoTo(position()); }

// A teleport leaves the agent marked stopped; every new destination resumes it.
void BlueMonster::GoTo(const bh::vec3& target) {
  bh::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (!agent) return;
  agent->isStopped = false;
  agent->SetDestination(target);
}

void BlueMonster::Behave(const FPSController& player) {
  float dt = engine().time().deltaTime;
  // The timer outranks the state, so a sighting starts a chase even from kNotReady or mid-patrol.
  if (_EnemySeePlayer > 0) {
    if (_State == kCatching) {
      SetAnimate("attack");
      Halt();
      return;
    }
    _EnemySeePlayer -= dt;
    _State = kChasing;
    ChaseStep(player);
    return;
  }
  switch (_State) {
    case kWaiting: WaitStep(dt); break;
    case kWalking: WalkStep(); break;
    // A chase outlives its timer: it goes on until ChaseStep finds no path or gets close enough.
    case kChasing: ChaseStep(player); break;
    case kCatching:
      SetAnimate("attack");
      Halt();
      break;
    default: break;
  }
}

void BlueMonster::WaitStep(float dt) {
  SetAnimate("idle");
  __TimePointWait -= dt;
  // The pause starts at 0 and is refilled only on arrival, so the first patrol, and one after a
  // chase, begins without waiting. A dead marker or unreachable point leaves it spent, and the
  // next frame draws again.
  if (__TimePointWait > 0 || _pointsGo.empty()) return;
  int i = engine().random().Range(0, static_cast<int>(_pointsGo.size()));
  ClassPoints0* point = _pointsGo[i].Get();
  if (!point) return;
  _GoPoint = point->transform()->position();
  if (_CheckPath(_GoPoint)) {
    GoTo(_GoPoint);
    _State = kWalking;
  } else {
    SetAnimate("idle");
  }
}

void BlueMonster::WalkStep() {
  SetAnimate("walk");
  if (glm::distance(position(), _GoPoint) < kArriveDistance) {
    Halt();
    _State = kWaiting;
    __TimePointWait = _TimePointWait;
  }
}

void BlueMonster::ChaseStep(const FPSController& player) {
  SetAnimate("walk");
  _GoPoint = player.transform()->position();
  GoTo(_GoPoint);
  if (!_CheckPath(_GoPoint)) {
    SetAnimate("idle");
    _State = kWaiting;
    return;
  }
  // This is shorter than kCatchDistance: at 2.5 units a visible player is caught, while an unseen
  // one is still followed.
  if (glm::distance(position(), _GoPoint) < kChaseStopDistance) {
    Halt();
    _State = kWaiting;
  } else {
    _State = kChasing;
  }
}
