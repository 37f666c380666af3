#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The settings icon (and the O key): opens one settings panel at a time.
class SetupIco : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Setup;  // the panel it opened, while it exists

  void Update() override;
  void _CLick();
};
