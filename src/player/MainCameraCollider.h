#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "state/IDialogFreeze.h"

// Moves the view camera between the third-person spot behind the head and the
// first-person spot at eye height, following the view setting and a trigger
// probe around the camera; locked in first person on desktop.
class MainCameraCollider : public bh::Component, public IDialogFreeze {
 public:
  static inline bh::Ref<MainCameraCollider> instance;
  bh::Ref<bh::GameObject> _Camera;
  bh::Ref<bh::SphereCollider> _SphereCollider;
  bool _ProcessFirst = false;
  bool _Process3D = false;
  float _TimerCheck = 0;
  int32_t _CountCollde = 0;
  bool _Camera3Dvalue = true;
  // Values of _State, read by the skin.
  enum : int32_t { kThirdPersonView = 0, kFirstPersonView = 1 };
  static inline int32_t _State = kThirdPersonView;
  bool _startScript = false;

  static constexpr bh::vec3 kThirdPerson{0, 1.6f, -1};
  static constexpr bh::vec3 kFirstPerson{0, 1.2f, 0.1f};
  static constexpr float kThirdSpeed = 4;
  static constexpr float kFirstSpeed = 6;
  static constexpr float kArrive = 0.01f;
  static constexpr float kProbePeriod = 0.5f;
  static constexpr int32_t kContactCount = 3;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(bh::Collider& other) override;
  void OnDestroy() override;

  void _SetCameraFirstLock();
  // While the dialog camera shows the player the view stays put (a move ending
  // then would hide the head); afterwards it settles again as at the start.
  void _DialogFreeze(bool frozen) override;

 private:
  bool Desktop() const;
  float Now() const;
  void StartFirst();
  void StartThird();
  bh::Coroutine StartSequence();
  bh::Coroutine DesktopSequence();
  struct MoveSpec {
    bh::vec3 target;
    float speed;
    bool MainCameraCollider::*running;  // cleared when the other move takes over
    int32_t endState;
    const char* startEvent;
    const char* endEvent;
  };
  bh::Coroutine MoveFirst();
  bh::Coroutine MoveThird();
  bh::Coroutine Move(MoveSpec move);
  // One frame of a move toward `target`; true once it is close enough.
  bool Approach(const bh::vec3& target, float speed);
  void PlaceCamera(const bh::vec3& at);
};
