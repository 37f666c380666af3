#pragma once
#include "platform/core/Component.h"

// Phone-only objects carry it: on other devices the object switches itself off.
class HideDesctop : public bh::Component {
 public:
  void Start() override;
};
