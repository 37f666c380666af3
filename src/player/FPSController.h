/*
 * Keeps the state a first-person body carries from frame to frame: look angles, move direction,
 * jump start and references to the scene objects involved. Start and Update are the engine's entry
 * points, and the private steps are split by concern into look, fall catch, movement, carrier,
 * model and use. Dialog code reaches the player through the two IDialogFreeze overrides, and the
 * look stick through the static Moved flag.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/FloatingJoystick.h"
#include "state/IDialogFreeze.h"

// Forward declarations are enough for the Ref members below; code that follows those references
// needs the full headers.
class PlayerUpgrades;
class SpawnPlayer;
class valueTool;
class valueWeapon;

// Moves and turns the player from keys and mouse or the two sticks, with a
// constant-speed fall and jump, carrier riding and a fall catch.
class FPSController : public bh::Component, public IDialogFreeze {
 public:
  bh::Ref<bh::GameObject> _pointWeapon;
  bh::Ref<bh::Camera> _cameraR;
  bh::Ref<bh::GameObject> _Model;
  bh::Ref<bh::Animator> _Animator;
  bh::Ref<PlayerUpgrades> _PlayerUpgrades;
  bh::Ref<valueWeapon> _valueWeapon;
  bh::Ref<valueTool> _valueTool;
  std::string AnimT2;
  // Static, so it is one flag for the whole program: LookJoystick sets it when it reads a finger
  // and clears it on lift, without needing a reference to the player.
  static inline bool Moved = false;
  float bodyRotationX = 0;
  float camRotationY = 0;
  bh::vec3 moveDirection{0};
  bool _Looking = true;
  bh::Ref<bh::CharacterController> m_CharacterController;
  bh::Ref<bh::FloatingJoystick> MoveJoystick2;
  bh::Ref<bh::FixedJoystick> MoveJoystick;
  float gravity = -6.81f;
  bh::vec3 _ModelRotation{0};
  bh::Ref<SpawnPlayer> _SpawnPlayer;
  int32_t StateW = 0, StateS = 0, StateA = 0, StateD = 0;
  bh::Ref<bh::GameObject> ParentWorld;
  bool isJumping = false;
  float jumpStartHeight = 0;

  static constexpr float kPitchLimit = 80;
  // At full tilt a frame of 0.02 s turns the view by 150 * 0.02 = 3 degrees.
  static constexpr float kPadLookRate = 150;  // degrees a second, right stick at full tilt, sensitivity 1
  static constexpr float kTurnBlend = 33;
  static constexpr float kFallCatchHeight = -100;
  static constexpr float kFallCatchLift = 1.3f;
  static constexpr float kCarrierDrift = 1.6f;
  static constexpr float kCarrierPull = 55;
  static constexpr float kUseReach = 3;

  void Start() override;
  void Update() override;

  void _SetSpawn();
  void _SetPosition(bh::vec3 _positionTmp);
  // A dialog holds the player: no looking, no collider; then lets go.
  void _DialogFreeze(bool frozen) override;
  // MainCameraCollider implements IDialogFreeze without this one, so placing is an optional part
  // of that interface.
  void _DialogPlace(bh::vec3 position, bh::quat rotation) override;
  void MoveWASDreset();
  void SetAnimate(const std::string& AnimT);

 private:
  bool Desktop() const;
  float Dt() const;
  void AttachToCarrier();
  void LookStep();
  void AddLookInput();
  void TurnTowardTargets();
  void CatchFall();
  void MoveStep();
  bh::vec2 ReadInput();
  bh::vec2 KeyVector();
  bh::vec2 PadStick(bh::PadAxis x, bh::PadAxis y) const;
  void AddPadLook(float sens, float pitchSign);
  void FollowCarrier(bool idle);
  float VerticalSpeed();
  void TurnModel(bool idle);
  void UseStep();
  bool HoldsSomething() const;
  bool MouseLooks() const;
};
