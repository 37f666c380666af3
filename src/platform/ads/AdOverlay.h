#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace bh {

class AdNetwork;
class AdWidgets;
class Engine;

// What the ads put on the screen: banner strips, and the full-screen ad with
// its countdown and close button. Sync() recomputes it from the network each
// frame and hands it to the widgets that draw it.
class AdOverlay {
 public:
  struct Screen {
    bool fullScreen = false;
    std::string headline;   // "Advertisement" / "Rewarded video"
    std::string countdown;  // "Close in 3", "Reward in 4", "Reward earned", ""
    bool closeVisible = false;
    AdRect closeRect;
    std::vector<AdRect> banners;
  };

  AdOverlay(Engine& engine, AdNetwork& network);
  ~AdOverlay();
  void Sync();
  const Screen& screen() const { return screen_; }

 private:
  std::string Countdown() const;
  Engine& engine_;
  AdNetwork& network_;
  Screen screen_;
  std::unique_ptr<AdWidgets> widgets_;
};

}  // namespace bh
