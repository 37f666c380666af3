#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdTypes.h"

namespace bh {

class AdNetwork;

// One ad object of the network (banner, interstitial or rewarded video):
// created from a block identifier, loaded with a request, shown once.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  enum class State { Created, Loading, Loaded, Failed, Showing, Spent, Destroyed };

  virtual ~Ad() = default;
  const std::string& blockId() const { return blockId_; }
  State state() const { return state_; }
  AdEvents events;

  void Load(const AdRequest& request);
  bool IsLoaded() const { return state_ == State::Loaded; }
  void Show();
  // No events after this; a showing ad is taken off the screen.
  void Destroy();

  // The network's hooks.
  void SetState(State s) { state_ = s; }
  virtual bool fullScreen() const { return false; }
  virtual const char* kindName() const = 0;

 protected:
  Ad(AdNetwork& network, std::string blockId) : network_(network), blockId_(std::move(blockId)) {}
  AdNetwork& network_;

 private:
  std::string blockId_;
  State state_ = State::Created;
};

}  // namespace bh
