#pragma once
#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/core/EngineSystem.h"

namespace bh {

class AdOverlay;
class Engine;

// Hooks the ad network into the frame: delivers its events at the start of
// each frame (also while a full-screen ad holds the world), routes taps to the
// ad on screen and to banners, and draws the ads.
class AdsSystem : public EngineSystem {
 public:
  explicit AdsSystem(Engine& engine);
  ~AdsSystem() override;
  const char* systemName() const override { return "AdsSystem"; }
  AdNetwork& network() { return network_; }

  void OnInput() override;
  int tapPriority() const override { return 5; }  // banners lie over the UI
  bool HandleTap(vec2 screenPoint) override;
  void Render() override;
  // "AdClose" is the close button of the ad on screen, once it can be pressed.
  std::optional<vec2> ScreenPointOf(const std::string& name) override;

 private:
  void TapsOnShowingAd();
  Engine& engine_;
  AdNetwork network_;
  std::unique_ptr<AdOverlay> overlay_;
};

}  // namespace bh
