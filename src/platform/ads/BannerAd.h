#pragma once
#include "platform/ads/Ad.h"

namespace bh {

// A strip at the bottom (or top) of the screen; shown over the game, never
// holding it.
class BannerAd : public Ad {
 public:
  BannerAd(AdNetwork& network, std::string blockId, AdSize size, AdPosition position)
      : Ad(network, std::move(blockId)), size_(size), position_(position) {}
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const char* kindName() const override { return "banner"; }

 private:
  AdSize size_;
  AdPosition position_;
};

}  // namespace bh
