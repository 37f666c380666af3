#pragma once
#include "platform/core/Component.h"

// Marks a desktop-only key hint; removed on phones.
class KeyHelp : public bh::Component {
 public:
  void Start() override;
};
