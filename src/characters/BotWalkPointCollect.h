#pragma once
#include <string>
#include <vector>

#include "characters/Bots.h"
#include "platform/core/Coroutine.h"

class Objects;

// A collector: fetches items of one name, one at a time, to "FinalPoint" and
// announces each delivery.
class BotWalkPointCollect : public Bots {
 public:
  enum : int { kSearching = -1, kChoose = 0, kFetch = 1, kSearchAgain = 2, kDeliver = 3, kNothing = 4 };

  std::string _searchObjectName;
  std::vector<bh::Ref<Objects>> _searchObjects;
  bh::Ref<bh::GameObject> _GoToObject;
  bh::Ref<bh::GameObject> _FinalPoint;
  bool _ObjectInHand = false;

  static constexpr float kReach = 2;
  static constexpr double kSearchDelay = 1;
  static constexpr const char* kFinalPointName = "FinalPoint";
  static constexpr const char* kDeliveredEvent = "FinalPointAction";

  void Start() override;
  void Update() override;

 private:
  bh::Coroutine Search();
  void Choose();
  void Fetch();
  void SearchAgain();
  void Deliver();
};
