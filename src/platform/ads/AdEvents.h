#pragma once
#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace bh {

// What an ad reports. Each runs on the main thread, in a frame after the call
// that caused it; unset handlers are skipped.
struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onReturnedToApplication;
  std::function<void()> onLeftApplication;
  std::function<void()> onClicked;
  std::function<void(const std::string& data)> onImpression;
  std::function<void()> onShown;
  std::function<void()> onDismissed;
  std::function<void(const std::string& message)> onFailedToShow;
  std::function<void(const AdReward& reward)> onRewarded;
};

}  // namespace bh
