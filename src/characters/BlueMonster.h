#pragma once
#include <string>
#include <vector>

#include "characters/Bots.h"
#include "characters/ClassPoints0.h"
#include "characters/MonsterSounds.h"
#include "platform/physics/RaycastHit.h"

class FPSController;

// The hunter of the main mode: patrols between ClassPoints0 markers, sees the
// player in a cone, chases, and catches at close range (a life, the catch
// camera, then either back to patrolling or the game-over scene).
class BlueMonster : public Bots {
 public:
  // Values of _State.
  // kNotReady until the patrol points load.
  enum : int { kNotReady = -1, kWaiting = 0, kWalking = 1, kChasing = 2, kCatching = 3 };

  std::vector<bh::Ref<ClassPoints0>> _pointsGo;
  float _distanceSee = 40;
  bh::Ref<bh::GameObject> _DeadCameraPos;
  float _TimePointWait = 2;
  float _EnemySeePlayerSetup = 4;
  bh::vec3 _spawnPosition{0};
  bh::vec3 _GoPoint{0};
  bh::vec3 _DirectionNormalize{0};
  bh::RaycastHit hit;
  float _Angle = 0;
  float _EnemySeePlayer = 0;
  bh::Ref<bh::GameObject> _CameraDead;
  float __TimePointWait = 0;
  MonsterSounds _Sounds{*this};

  static constexpr float kEyeHeight = 2.2f;  // its model's eyes
  static constexpr float kTargetHeight = 1.2f;
  static constexpr float kSightAngle = 70;
  static constexpr float kCatchDistance = 3;
  static constexpr float kArriveDistance = 3;
  static constexpr float kChaseStopDistance = 2;
  static constexpr double kPointLoadDelay = 5;
  static constexpr double kRecoveryDelay = 2;
  static constexpr const char* kCameraDeadPath = "Bots/Enemy/CameraDead";
  static constexpr const char* kBloodPath = "UI/CanvasBlood";
  static constexpr const char* kLifeMinusPath = "UI/CanvasLifeMinus";

  void Start() override;
  void Update() override;

  // The scene change of a lost match (overlay, 2 s, load).
  void _LoadSceneWin(const std::string& name);

 private:
  bh::Coroutine LoadPoints();
  bh::Coroutine Recovery();
  void SightGeometry(const FPSController& player);
  bool SeesPlayer();
  void Detect(const FPSController& player);
  void Catch(FPSController& player);
  void CreateCameraDead();
  void Behave(const FPSController& player);
  void WaitStep(float dt);
  void WalkStep();
  void ChaseStep(const FPSController& player);
  void Halt();
  void GoTo(const bh::vec3& target);
  void ResetAfterCatch();
  bh::vec3 position() const;
};
