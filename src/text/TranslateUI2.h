#pragma once
#include "platform/core/Component.h"

// Puts second-table text _IDTranslate into the label on this object when it
// starts. RichText says the label is a rich-text label.
class TranslateUI2 : public bh::Component {
 public:
  int _IDTranslate = 0;
  bool RichText = false;

  void Start() override;
};
