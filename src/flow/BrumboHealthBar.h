#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Brumbo;

// The train monster's health on screen: a bar that shrinks from the right
// and the number, so the player sees the shots wear it down.
class BrumboHealthBar : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Fill;   // stretched across its frame; its right edge moves
  bh::Ref<bh::GameObject> _Value;  // a Text

  void Update() override;

 private:
  Brumbo* Monster();
  bh::Ref<Brumbo> monster_;
};
