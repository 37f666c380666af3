/*
 * Drives the first-person player each frame: look first, then movement, then the desktop use
 * prompt. Look input adds to two target angles, and the body (yaw) and camera (pitch) blend toward
 * them. Movement reads a stick or latched keys, and handles standing on a carrier through an
 * anchor object that travels with it. A dialog clears _Looking, which stops both looking and
 * walking. Placement by spawn or fall goes through _SetPosition.
 */
#include "player/FPSController.h"
#include "platform/core/SharedState.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/FloatingJoystick.h"
#include "player/AnimFlags.h"
#include "player/ButtobJump.h"
#include "player/CanvasControll.h"
#include "player/IUsable.h"
#include "player/PlayerUpgrades.h"
#include "player/valueTool.h"
#include "player/valueWeapon.h"
#include "state/PlayerSettings.h"
#include "state/SpawnPlayer.h"
#include "state/StaticS.h"

using bh::quat;
using bh::vec2;
using bh::vec3;

BH_SHARED_STATE(FPSController) {
  r.Field(FPSController::Moved);
}

BH_COMPONENT(FPSController) {
  r.Field("_pointWeapon", &FPSController::_pointWeapon)
      .Field("_cameraR", &FPSController::_cameraR)
      .Field("_Model", &FPSController::_Model)
      .Field("_PlayerUpgrades", &FPSController::_PlayerUpgrades)
      .Field("_valueWeapon", &FPSController::_valueWeapon)
      .Field("_valueTool", &FPSController::_valueTool)
      .Field("gravity", &FPSController::gravity);
}

namespace {

// Normalised linear blend along the shorter way round.
quat Blend(const quat& from, quat to, float t) {
  // q and -q are the same rotation; a negative dot product means the blend would go the long way
  // round, so the target is negated.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

// A key pressed this frame latches it; released this frame clears it.
void Latch(const bh::Input& in, bh::Key k, int32_t& state) {
  if (in.GetKeyDown(k)) state = 1;
  if (in.GetKeyUp(k)) state = 0;
}

}  // namespace

bool FPSController::Desktop() const { return !StaticS::IsMobile(); }

float FPSController::Dt() const { return engine().time().deltaTime; }

void FPSController::Start() {
  StaticS::_FPSController = this;
  if (bh::GameObject* model = _Model.Get()) {
    bh::Animator* a = model->GetComponent<bh::Animator>();
    // An animator on the model itself wins over one on its children.
    _Animator = a ? a : model->GetComponentInChildren<bh::Animator>();
  }
  // Fetched before _SetSpawn, which needs the controller to switch it off during placement.
  // AttachToCarrier follows the spawn, because the anchor is put where the body stands.
  m_CharacterController = GetComponent<bh::CharacterController>();
  _SetSpawn();
  AttachToCarrier();
  bh::Engine& e = engine();
  MoveJoystick2 = e.FindObjectOfType<bh::FloatingJoystick>();
  MoveJoystick = e.FindObjectOfType<bh::FixedJoystick>();
}

void FPSController::AttachToCarrier() {
  bh::Engine& e = engine();
  _SpawnPlayer = e.FindObjectOfType<SpawnPlayer>();
  SpawnPlayer* sp = _SpawnPlayer.Get();
  bh::GameObject* carrier = sp ? sp->_ParentSpawnGameObject.Get() : nullptr;
  if (!carrier) return;
  transform()->SetParent(carrier->transform(), true);
  // The anchor is a child of the carrier and so moves with it; it marks the spot the body should
  // keep while standing.
  bh::GameObject* anchor = e.CreateGameObject("ParentWorld");
  anchor->transform()->SetParent(carrier->transform(), false);
  anchor->transform()->SetPosition(transform()->position());
  ParentWorld = anchor;
}

void FPSController::Update() {
  if (_Looking) LookStep();
  MoveStep();
  if (Desktop()) UseStep();
}

// ---- look ----

void FPSController::LookStep() {
  AddLookInput();
  // The target itself is clamped, so pushing past the limit stores no extra angle that would have
  // to be undone before the view turns back.
  camRotationY = std::clamp(camRotationY, -kPitchLimit, kPitchLimit);
  TurnTowardTargets();
  CatchFall();
}

void FPSController::AddLookInput() {
  const float sens = StaticS::_Setup_Sensitivity;
  const float pitchSign = PlayerSettings::_InvertLook ? -1.0f : 1.0f;
  AddPadLook(sens, pitchSign);
  if (Desktop()) {
    if (!MouseLooks()) return;
    const bh::Input& in = engine().input();
    // Mouse motion is already a distance, so it is not scaled by frame time: an axis value of 2 at
    // sensitivity 0.5 turns 2 * 0.5 * 30 / 10 = 3 degrees.
    bodyRotationX += in.GetAxis("Mouse X") * sens * 30 / 10;
    camRotationY += pitchSign * in.GetAxis("Mouse Y") * sens * 30 / 10;
    return;
  }
  if (!Moved) return;
  // Clearing Moved makes each report of a drag count once; until it is set again, the joystick's
  // direction turns nothing.
  Moved = false;
  vec2 d = MoveJoystick2 ? MoveJoystick2->direction() : vec2(0);
  bodyRotationX += d.x * sens * 30;
  camRotationY += pitchSign * d.y * sens * 30;
}

// While a window shows the pointer (backpack, settings) the mouse is for clicking.
// (The input layer already leaves out motion fed while the pointer was free, such
// as a click's jump to its button.)
bool FPSController::MouseLooks() const {
  return !CanvasControll::_showCursorAlways && engine().input().cursorLocked();
}

// The right stick turns at a rate, not by a distance: degrees a second at full tilt.
void FPSController::AddPadLook(float sens, float pitchSign) {
  const bh::Input& in = engine().input();
  if (Desktop() && !in.cursorLocked()) return;  // a panel has the pointer
  vec2 d = PadStick(bh::PadAxis::RX, bh::PadAxis::RY) * (kPadLookRate * sens * Dt());
  bodyRotationX += d.x;
  camRotationY += pitchSign * d.y;
}

void FPSController::TurnTowardTargets() {
  // Capped at 1, so a long frame lands on the target instead of overshooting it.
  const float t = std::min(1.0f, Dt() * kTurnBlend);
  transform()->SetRotation(Blend(transform()->rotation(), bh::AngleAxisDeg(bodyRotationX, bh::kUp), t));
  if (bh::Camera* cam = _cameraR.Get()) {
    cam->fieldOfView = PlayerSettings::_FieldOfView;
    bh::Transform* ct = cam->transform();
    ct->SetLocalRotation(Blend(ct->localRotation(), bh::EulerDeg(-camRotationY, 0, 0), t));
  }
}

void FPSController::CatchFall() {
  if (transform()->position().y >= kFallCatchHeight) return;
  bh::GameObject* spawn = engine().Find("Spawn");
  if (!spawn) {
    bh::Log::Error("FPSController: no \"Spawn\" object to catch the fall");
    return;
  }
  // Placed kFallCatchLift above the spawn point, unlike the plain spawn at the start.
  _SetPosition(spawn->transform()->position() + vec3(0, kFallCatchLift, 0));
}

// ---- movement ----

void FPSController::MoveStep() {
  vec2 input = ReadInput();
  // Normalising a zero vector would divide by zero, hence the test. A half tilt of (0.3, 0.4)
  // becomes (0.6, 0.8), so any tilt walks at full speed.
  if (glm::dot(input, input) > 0) input = glm::normalize(input);
  const bool idle = glm::dot(input, input) < 1e-10f;
  SetAnimate(idle ? "idle" : "walk");
  // Runs before the dialog check below, so a standing body keeps riding its carrier during a
  // dialog.
  FollowCarrier(idle);
  FPSController* player = StaticS::_FPSController.Get();
  if (player && !player->_Looking) {
    SetAnimate("idle");
    return;
  }
  vec3 dir = transform()->TransformDirection(vec3(input.x, 0, input.y));
  if (ParentWorld) dir.z += kCarrierDrift;
  PlayerUpgrades* up = _PlayerUpgrades.Get();
  // Replaces last frame's vector, its vertical part included, so fall speed does not build up from
  // frame to frame. This must come before VerticalSpeed, which adds to the fresh y. Without
  // upgrades the walking speed is 0.
  moveDirection = dir * (up ? up->_GetStartSpeed() : 0.0f);
  bh::CharacterController* cc = m_CharacterController.Get();
  if (!cc) return;
  if (cc->collisionFlags() == bh::CollisionFlags::Above) isJumping = false;
  ButtobJump* jump = ButtobJump::instance.Get();
  if (cc->isGrounded() && jump && jump->_clickJump) {
    // The request is taken only on the ground; one made in the air stays set until landing.
    jump->_clickJump = false;
    isJumping = true;
    jumpStartHeight = transform()->position().y;
  }
  moveDirection.y = VerticalSpeed();
  cc->Move(moveDirection * Dt());
  TurnModel(idle);
}

vec2 FPSController::ReadInput() {
  if (StaticS::IsDead()) {
    // Latches change only in KeyVector, which is not called while dead. A key released in that
    // time would stay latched and walk the player off afterwards.
    if (Desktop()) MoveWASDreset();
    return vec2(0);
  }
  vec2 pad = PadStick(bh::PadAxis::LX, bh::PadAxis::LY);
  if (glm::dot(pad, pad) > 0) return pad;  // the left stick, on either scheme
  if (Desktop()) return KeyVector();
  return MoveJoystick ? MoveJoystick->direction() : vec2(0);
}

vec2 FPSController::PadStick(bh::PadAxis x, bh::PadAxis y) const {
  const bh::Gamepad& pad = engine().input().pad();
  if (!pad.connected()) return vec2(0);
  return vec2(pad.GetAxis(x), pad.GetAxis(y));
}

vec2 FPSController::KeyVector() {
  const bh::Input& in = engine().input();
  // All four latches are updated before one is chosen, so no press or release is missed. Only one
  // direction is returned: with W and D held the result is (0, 1), and releasing W gives (1, 0).
  Latch(in, bh::Key::W, StateW);
  Latch(in, bh::Key::S, StateS);
  Latch(in, bh::Key::D, StateD);
  Latch(in, bh::Key::A, StateA);
  if (StateW) return vec2(0, 1);
  if (StateS) return vec2(0, -1);
  if (StateD) return vec2(1, 0);
  if (StateA) return vec2(-1, 0);
  return vec2(0);
}

void FPSController::MoveWASDreset() { StateW = StateS = StateA = StateD = 0; }

void FPSController::FollowCarrier(bool idle) {
  bh::GameObject* anchor = ParentWorld.Get();
  bh::CharacterController* cc = m_CharacterController.Get();
  if (idle) {
    if (!anchor) return;
    // Standing still the body leaves the world and rides the anchor.
    if (cc) cc->SetEnabled(false);
    // The controller is off here, so the position is written directly, at most kCarrierPull units
    // a second toward the anchor.
    transform()->SetPosition(bh::MoveTowards(transform()->position(), anchor->transform()->position(), Dt() * kCarrierPull));
    return;
  }
  // Any input puts the body back into the world, carrier or not.
  if (cc) cc->SetEnabled(true);
  // While walking, the anchor is dragged along, so the next stop holds the place where the body
  // stopped.
  if (anchor) anchor->transform()->SetPosition(transform()->position());
}

// Gives the vertical speed for this frame and ends a jump at its top or at a ceiling. With gravity
// at -7 a jump rises at -7 / -1.4 = 5 and everything else falls at -7, for an upright body.
// Starting at height 2 with _Jump at 1.5, the rise ends once y reaches 3.5.
float FPSController::VerticalSpeed() {
  bh::RaycastHit hit;
  const vec3 origin = transform()->position() + vec3(0, 1.2f, 0);
  // For an upright body this probes from 1.2 to 1.4 above its position; a hit there ends the jump
  // and starts the fall.
  if (bh::Physics::Raycast(origin, transform()->up(), 0.2f, hit)) {
    bh::Log::Info(hit.gameObject() ? hit.gameObject()->name() : std::string("?"));
    isJumping = false;
    return moveDirection.y + gravity;
  }
  if (!isJumping) return moveDirection.y + gravity;
  const float top = jumpStartHeight + (_PlayerUpgrades ? _PlayerUpgrades->_Jump : 0.0f);
  if (transform()->position().y >= top) {
    isJumping = false;
    // No gravity in this one frame; the next call finds isJumping false and falls.
    return moveDirection.y;
  }
  return moveDirection.y + gravity / -1.4f;
}

void FPSController::TurnModel(bool idle) {
  bh::GameObject* model = _Model.Get();
  if (!model) return;
  bh::Transform* mt = model->transform();
  if (idle) {
    // The stored world angles are set again each frame, so the model keeps its heading while the
    // body turns with the view.
    mt->SetRotation(bh::EulerDeg(_ModelRotation));
    return;
  }
  const quat from = bh::LookRotation(mt->forward());
  const quat to = bh::LookRotation(transform()->forward());
  // The limit is 6 radians a second, about 344 degrees; a frame of 0.02 seconds turns the model by
  // at most 6.9 degrees.
  const quat turned = bh::RotateTowards(from, to, glm::degrees(Dt() * 6));
  mt->SetRotation(bh::LookRotation(turned * bh::kForward));
  // The body's angles are stored, not the partly turned model's, so on stopping the model takes
  // the body's heading.
  _ModelRotation = transform()->eulerAngles();
}

// ---- use (desktop) ----

void FPSController::UseStep() {
  CanvasControll* controls = CanvasControll::instance.Get();
  // Hidden first and shown again only when a usable item is hit, so every early return leaves the
  // prompt off.
  if (controls) controls->_HideButtonClick();
  bh::Camera* cam = _cameraR.Get();
  if (!cam) return;
  bh::RaycastHit hit;
  if (!bh::Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), kUseReach, hit)) return;
  bh::Component* item = nullptr;
  if (bh::GameObject* g = hit.gameObject())
    for (auto& c : g->components())
      if (dynamic_cast<IUsable*>(c.get())) {
        // The first usable component in the object's order is taken, and it alone gets the key
        // press.
        item = c.get();
        break;
      }
  if (!item) return;
  if (controls) controls->_ShowButtonClick();
  // The same reach test as a click or tap on the item.
  if (engine().input().GetKeyDown(bh::Key::E)) item->OnMouseDown();
}

// ---- spawn and animation ----

void FPSController::_SetSpawn() {
  bh::GameObject* spawn = engine().Find("Spawn");
  if (!spawn) {
    bh::Log::Error("FPSController: no \"Spawn\" object in the scene");
    return;
  }
  _SetPosition(spawn->transform()->position());
}

void FPSController::_SetPosition(vec3 _positionTmp) {
  bh::CharacterController* cc = m_CharacterController.Get();
  // The controller is off while the position is written, and is switched on afterwards even if it
  // was off before.
  if (cc) cc->SetEnabled(false);
  transform()->SetPosition(_positionTmp);
  if (cc) cc->SetEnabled(true);
}

void FPSController::_DialogFreeze(bool frozen) {
  // MoveStep reads this flag as well, so a frozen player shows idle and makes no move.
  _Looking = !frozen;
  if (bh::CharacterController* cc = m_CharacterController.Get()) cc->SetEnabled(!frozen);
}

void FPSController::_DialogPlace(vec3 position, bh::quat rotation) {
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
  // Looking blends the body toward this yaw: keep it where the dialog turned it.
  vec3 f = transform()->forward();
  // A forward of +z gives 0 and +x gives 90 degrees, matching the yaw about the up axis used for
  // turning. Otherwise the first look step after the dialog would start turning the body back.
  bodyRotationX = glm::degrees(std::atan2(f.x, f.z));
}

bool FPSController::HoldsSomething() const {
  const valueWeapon* w = _valueWeapon.Get();
  const valueTool* t = _valueTool.Get();
  // A tool counts as held only when it has a name.
  return (w && w->_weapon) || (t && !t->_name.empty());
}

void FPSController::SetAnimate(const std::string& AnimT) {
  // AnimT2 keeps the requested name, not the weapon variant, so repeating a request leaves the
  // animator alone. A new "walk" with something in hand sets "walkWeapon"; names other than idle
  // and walk pass unchanged.
  if (AnimT == AnimT2) return;
  AnimT2 = AnimT;
  std::string flag = AnimT;
  if (HoldsSomething()) {
    if (flag == "idle") flag = "idleWeapon";
    else if (flag == "walk") flag = "walkWeapon";
  }
  AnimFlags::SetOnly(_Animator.Get(), flag);
}
