/*
 * Slides the camera between two fixed local spots and tells the skin when to show or hide the
 * head. Update and the trigger callback decide which spot is wanted, StartFirst and StartThird set
 * the two process flags, and a Move coroutine does the travelling. Clearing a move's flag is how
 * the other move ends it. The static _State records the last finished view for the skin to read.
 */
#include "player/MainCameraCollider.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_SHARED_STATE(MainCameraCollider) {
  r.Field(MainCameraCollider::instance).Field(MainCameraCollider::_State);
}

BH_COMPONENT(MainCameraCollider) {
  r.Field("_Camera", &MainCameraCollider::_Camera)
      .Field("_SphereCollider", &MainCameraCollider::_SphereCollider)
      .Field("_Camera3Dvalue", &MainCameraCollider::_Camera3Dvalue);
}

bool MainCameraCollider::Desktop() const { return !StaticS::IsMobile(); }

float MainCameraCollider::Now() const { return static_cast<float>(engine().time().time); }

void MainCameraCollider::Start() {
  instance = this;
  if (Desktop()) {
    _State = kFirstPersonView;
    _Camera3Dvalue = false;
    transform()->SetLocalPosition(kFirstPerson);
  } else {
    // _State is left alone here; it is already third person, by default or from the last
    // OnDestroy.
    transform()->SetLocalPosition(kThirdPerson);
  }
  StartCoroutine(StartSequence());
}

bh::Coroutine MainCameraCollider::StartSequence() {
  // MySkin subscribes half a second after its own start, so a skinHideHead sent at once could find
  // no listener.
  co_await bh::Wait(1);
  _startScript = true;
  if (Desktop()) StartCoroutine(DesktopSequence());
  if (!_Camera3Dvalue) StartCoroutine(MoveFirst());
}

bh::Coroutine MainCameraCollider::DesktopSequence() {
  co_await bh::Wait(1);
  _SetCameraFirstLock();
}

void MainCameraCollider::_SetCameraFirstLock() {
  _Camera3Dvalue = false;
  // _ProcessFirst is not set here, so when it is clear Move counts as taken over and snaps to the
  // spot on the next frame instead of sliding.
  StartCoroutine(MoveFirst());
}

void MainCameraCollider::_DialogFreeze(bool frozen) {
  StopAllCoroutines();
  // The stopped coroutines can no longer clear these flags, and a leftover one would keep Update
  // from starting that move again.
  _ProcessFirst = _Process3D = false;
  SetEnabled(!frozen);
  if (!frozen) StartCoroutine(StartSequence());
}

void MainCameraCollider::Update() {
  if (!_startScript || !_Camera3Dvalue) return;
  if (StaticS::_Setup_FPS_view == 1) {
    // The flag stays set after arrival, so the move is not restarted every frame.
    if (!_ProcessFirst) StartFirst();
    return;
  }
  if (Now() - _TimerCheck > kProbePeriod) {
    // Off and on again makes the probe report what is still inside it.
    _TimerCheck = Now();
    if (bh::SphereCollider* probe = _SphereCollider.Get()) probe->SetEnabled(!probe->enabled());
    // While something blocks the view the count runs 3, 2 (probe off), 1 (probe on), then back to
    // 3 as the contact is reported again. It reaches 0 when no new contact comes, about 1.5 s
    // after the last one.
    _CountCollde -= 1;
  }
  if (_CountCollde > 0 || _Process3D) return;
  StartThird();
}

void MainCameraCollider::OnTriggerEnter(bh::Collider& other) {
  if (!_Camera3Dvalue || other.gameObject()->CompareTag("Player")) return;
  _CountCollde = kContactCount;
  if (_ProcessFirst) return;
  StartFirst();
}

// The static outlives this object, so it is reset for the next scene's skin.
void MainCameraCollider::OnDestroy() { _State = kThirdPersonView; }

void MainCameraCollider::StartFirst() {
  _ProcessFirst = true;
  _Process3D = false;
  StartCoroutine(MoveFirst());
}

void MainCameraCollider::StartThird() {
  _ProcessFirst = false;
  _Process3D = true;
  StartCoroutine(MoveThird());
}

bool MainCameraCollider::Approach(const bh::vec3& target, float speed) {
  bh::GameObject* cam = _Camera.Get();
  // Without a camera the move counts as arrived, otherwise its coroutine would loop without end.
  if (!cam) return true;
  bh::Transform* t = cam->transform();
  const float dt = engine().time().deltaTime;
  // The spots are about 1.17 apart, so going to first person at speed 6 takes about 0.2 s and back
  // at 4 about 0.3 s.
  t->SetLocalPosition(bh::MoveTowards(t->localPosition(), target, dt * speed));
  return glm::distance(t->localPosition(), target) < kArrive;
}

void MainCameraCollider::PlaceCamera(const bh::vec3& at) {
  if (bh::GameObject* cam = _Camera.Get()) cam->transform()->SetLocalPosition(at);
}

bh::Coroutine MainCameraCollider::MoveFirst() {
  return Move({kFirstPerson, kFirstSpeed, &MainCameraCollider::_ProcessFirst, 1, nullptr, "skinHideHead"});
}

bh::Coroutine MainCameraCollider::MoveThird() {
  return Move({kThirdPerson, kThirdSpeed, &MainCameraCollider::_Process3D, 0, "skinShowHead", nullptr});
}

// A move that arrives (or is taken over by the other move) ends one frame later, at its own spot.
bh::Coroutine MainCameraCollider::Move(MoveSpec move) {
  bool done = false;
  if (move.startEvent) EventManager::TriggerEvent(move.startEvent);
  while (true) {
    if (done) {
      // The head is hidden at the end of the move to first person but shown at the start of the
      // move out, so the outside view does not travel with a headless model.
      if (move.endEvent) EventManager::TriggerEvent(move.endEvent);
      PlaceCamera(move.target);
      _Process3D = false;
      _State = move.endState;
      co_return;
    }
    if (!(this->*move.running)) done = true;
    if (Approach(move.target, move.speed)) done = true;
    co_await bh::NextFrame();
  }
}
