/*
 * Registers the ad switches once on the base, so the adapters pick them up through Inherit.
 */
#include "ads/ClassAD.h"

#include "platform/core/ComponentRegistry.h"

BH_COMPONENT(ClassAD) {
  r.Field("showBanner", &ClassAD::showBanner)
      .Field("showInterstitial", &ClassAD::showInterstitial)
      .Field("showReward", &ClassAD::showReward)
      .Field("moreInterstitials", &ClassAD::moreInterstitials);
}
