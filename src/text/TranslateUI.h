#pragma once
#include "platform/core/Component.h"

// Puts main-table text _IDTranslate into the label on this object when it starts.
class TranslateUI : public bh::Component {
 public:
  int _IDTranslate = 0;

  void Start() override;
};
