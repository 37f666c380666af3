#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// "Play again" on the result screens: back to the lobby, whose chooser opens
// at once on the difficulty last played.
class PlayAgain : public bh::Component {
 public:
  static constexpr const char* kScene = "Lobby";
  bh::Ref<bh::Text> _Caption;  // beside the circular arrow, in the player's language

  void Start() override;
  void _Click();

 private:
  bool _started = false;  // one scene change per press of the screen
};
