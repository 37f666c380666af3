#pragma once
#include <vector>

#include "characters/Bots.h"
#include "platform/core/Coroutine.h"

// Flees from the player: to the far run point most nearly in the player's
// view, then to the nearest safe point when it gets there first, and off
// again whenever the player comes close.
class BotAwayFromEnemy : public Bots {
 public:
  // Values of currentState.
  enum : int { kChoose = 0, kStartRun = 1, kRunning = 2, kRestRun = 3, kToSafe = 4, kRestSafe = 5 };

  bh::Ref<bh::GameObject> player;
  std::vector<bh::vec3> runPointsList;
  std::vector<bh::vec3> savePointsList;
  float minRunDistance = 40;
  int currentState = kChoose;
  bh::vec3 currentRunPoint{0};
  bool _Activate = false;
  bh::vec3 nearestSavePoint{0};

  static constexpr double kActivateDelay = 0.5;
  static constexpr float kArrive = 1.5f;
  static constexpr float kScareDistance = 20;
  static constexpr float kScareAtSafe = 8;
  static constexpr float kSameFloor = 2;
  static constexpr float kProjectDistance = 1;

  void Start() override;
  void Update() override;
  void ChooseRunPoint();

 private:
  bh::Coroutine Activate();
  void Step(const bh::GameObject& p);
  void ChooseSafePoint();
  bool Near(const bh::GameObject& p, float distance, bool sameFloor) const;
  bh::vec3 position() const { return transform()->position(); }
};
