#include "state/Personal.h"

#include "platform/core/Settings.h"

void Personal::_Setup(const bh::Settings& settings) {
  if (initialization) return;
  initialization = true;
  _linkYotube = settings.GetString("link_video_channel");
  _linkPolicy = settings.GetString("link_policy");
  _BannerYandex = settings.GetString("ad_unit_banner");
  _InterYandex = settings.GetString("ad_unit_interstitial");
  _RewadYandex = settings.GetString("ad_unit_rewarded");
}
