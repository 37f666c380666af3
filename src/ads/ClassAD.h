#pragma once
#include "platform/core/Component.h"

// What the ad manager needs from an ad network: interstitials, rewarded
// videos and a banner. The base has no network: nothing is ever ready.
class ClassAD : public bh::Component {
 public:
  bool showBanner = false;
  bool showInterstitial = false;
  bool showReward = false;
  bool moreInterstitials = false;

  virtual void _ShowInterstitial() {}
  virtual bool _GetStateInterstitial() { return false; }
  virtual void _ShowRewardAD() {}
  virtual bool _GetStateRewardAD() { return false; }
  virtual void _OnDestroyADS() {}
  virtual void _DestroybannerAD() {}
};
