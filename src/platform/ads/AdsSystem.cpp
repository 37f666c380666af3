#include "platform/ads/AdsSystem.h"

#include "platform/ads/AdOverlay.h"
#include "platform/core/Engine.h"

namespace bh {

BH_SYSTEM(AdsSystem, Ads);

AdsSystem::AdsSystem(Engine& engine)
    : engine_(engine), network_(engine), overlay_(std::make_unique<AdOverlay>(engine, network_)) {}

AdsSystem::~AdsSystem() = default;

void AdsSystem::TapsOnShowingAd() {
  if (!network_.showing()) return;
  for (vec2 p : engine_.input().taps()) {
    if (network_.CloseButtonRect().Contains(p)) {
      if (network_.closeAvailable()) {
        network_.Close();
        return;
      }
    } else {
      network_.ClickShowing();
    }
  }
}

void AdsSystem::OnInput() {
  // The world is held while an ad shows, so the frame's tap step does not run: taps are read here.
  TapsOnShowingAd();
  network_.Pump(engine_.time().unscaledDeltaTime);
  overlay_->Sync();
}

bool AdsSystem::HandleTap(vec2 screenPoint) { return network_.ClickBannerAt(screenPoint); }

void AdsSystem::Render() { overlay_->Sync(); }  // the countdown as of this frame

std::optional<vec2> AdsSystem::ScreenPointOf(const std::string& name) {
  if (name == "AdClose" && network_.closeAvailable()) return network_.CloseButtonRect().centre();
  return std::nullopt;
}

}  // namespace bh
