/*
 * Hands ad calls to the network; Destroy sets its state last, overwriting the Spent that EndShow
 * leaves.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/AdNetwork.h"

namespace bh {

void Ad::Load(const AdRequest&) { network_.RequestLoad(*this); }
void Ad::Show() { network_.RequestShow(*this); }

void Ad::Destroy() {
  if (state_ == State::Destroyed) return;
  network_.Destroyed(*this);
  state_ = State::Destroyed;
}

}  // namespace bh
