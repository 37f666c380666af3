/*
 * Copies five build settings into statics, so that readers need no settings object.
 */
#include "state/Personal.h"
#include "platform/core/SharedState.h"

#include "platform/core/Settings.h"

BH_SHARED_STATE(Personal) {
  r.Field(Personal::_linkYotube)
      .Field(Personal::_linkPolicy)
      .Field(Personal::_BannerYandex)
      .Field(Personal::_InterYandex)
      .Field(Personal::_RewadYandex)
      .Field(Personal::initialization);
}

void Personal::_Setup(const bh::Settings& settings) {
  // The first call wins: a later settings object is ignored, even if its values differ.
  if (initialization) return;
  initialization = true;
  _linkYotube = settings.GetString("link_video_channel");
  _linkPolicy = settings.GetString("link_policy");
  _BannerYandex = settings.GetString("ad_unit_banner");
  _InterYandex = settings.GetString("ad_unit_interstitial");
  _RewadYandex = settings.GetString("ad_unit_rewarded");
}
