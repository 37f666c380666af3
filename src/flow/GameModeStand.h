#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

// The lobby's difficulty stand: the chooser panel shows while the player
// stands on it, with a free pointer on desktop so the list can be used.
class GameModeStand : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Panel;

  void Start() override;
  void OnTriggerEnter(bh::Collider& other) override;
  void OnTriggerExit(bh::Collider& other) override;

 private:
  void Show(bool on);
  bh::Coroutine EndReplay();
};
