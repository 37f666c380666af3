#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ClassAD;

// The game's one door to advertising. Each scene that shows ads holds one;
// the newest is `instance`. Offline (no successful probe yet) it does nothing.
class ADSNolli : public bh::Component {
 public:
  // Authored per scene.
  bool showBanner = false;
  bool showInterstitial = false;
  bool showReward = false;
  bool moreInterstitials = false;
  bool cheaterLoading = false;
  bool testAdmob = false;

  bh::Ref<ClassAD> _ClassAD;
  bh::Ref<bh::GameObject> _Loading;
  bool _AppPause = false;

  // Shared by the whole run.
  static inline bh::Ref<ADSNolli> instance;
  static inline bool _StateInternet = false;
  static inline bool _LoadingDestroy = false;
  // Which reward the next granted video pays, and its description; set by the offerer.
  static inline int32_t RewardNumber = 0;
  static inline std::string RewardDesc;

  // Callers that may run in a scene without an ad manager go through these:
  // with no live manager they do nothing.
  static void RequestInter();
  static void RequestReward();

  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void _ShowInter();
  void _ShowReward();
  bool _GetStateInterstitial();
  void _Destroybanner();
  // The network granted the reward of a watched video.
  void _GetReward();

  void Initialization();
  void CheckInternet(const std::string& uri);
  void _CreateLoadingAD();
  void _RewardDontReady();
  void _CreateCheatingCanvas();

 private:
  bool ready() const;
  bh::Coroutine _ShowMessageReward();
  bh::Coroutine ShowInterLater();
  bh::Coroutine ShowRewardLater();
  long long probe_ = 0;
};
