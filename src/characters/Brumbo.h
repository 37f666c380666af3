#pragma once
#include <vector>

#include "characters/Bots.h"
#include "characters/ClassPoints0.h"

// The train monster: hunts the level's "Bot" targets at a speed that grows
// with the distance, costs a life on reaching one and retreats; retreats too
// after losing a fifth of its health, or when it falls far behind the player.
// Each retreat ends with health back to its checkpoint, a reappearance near
// the player and 2 coins; a retreat at no health wins the match.
class Brumbo : public Bots {
 public:
  // Values of _State.
  enum : int { kChoosing = 0, kHunting = 1, kRetreating = 2 };

  float _DistanseToPlayer = 0;
  int _StateLoadEndScene = 0;
  int _LifesSave = 0;
  int _LifesMax = 0;
  std::vector<bh::Ref<ClassPoints0>> _pointsGo;
  std::vector<bh::Ref<bh::GameObject>> _Vagons;
  bool _StartGame = false;
  bh::Ref<bh::GameObject> _Bot;
  float _timerState0 = 0;
  float _timerWaitState0 = 0;

  static constexpr double kStartDelay = 4;
  static constexpr float kLostDistance = 150;
  static constexpr float kReachDistance = 10;
  static constexpr float kArriveDistance = 7;
  static constexpr float kNearSpeedDistance = 30;
  static constexpr float kFarSpeedDistance = 40;
  static constexpr float kNearSpeed = 20;
  static constexpr float kFarSpeed = 30;
  static constexpr float kReactionSpeed = 20;
  static constexpr float kRetreatSpeed = 30;
  static constexpr float kSpeedCap = 12;
  static constexpr float kWaitAtLevel0 = 5;
  static constexpr int kRewardCoins = 2;
  static constexpr double kWinDelay = 2;
  static constexpr const char* kTargetTag = "Bot";
  static constexpr const char* kDamageBigSound = "Brumbo/Sounds/BrumboDamageBig";
  static constexpr const char* kDamageSound = "Brumbo/Sounds/soundDamage";
  static constexpr const char* kBloodPath = "UI/CanvasBlood";

  void Start() override;
  void Update() override;

  // Health lost since the checkpoint that starts a retreat.
  int ReactionStep() const;
  // Patrol point nearest to `from` (first of equals); the origin with none.
  bh::vec3 NearestPoint(bh::vec3 from) const;

 private:
  bh::Coroutine Opening();
  bh::Coroutine WinSequence();
  void ApplyLevel();
  void Retreat();
  void DamageReaction();
  void RetreatStep();
  void HuntStep();
  void ChooseStep();
  void Arrive();
  void EnterChoosing();
  void GoTo(bh::vec3 target);
  void SetSpeed(float speed);
  void Sound(const char* path);
  float Now();
  bh::vec3 position() const;
};
