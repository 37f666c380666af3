#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// A counter of the main canvas: shows its number when created and after each
// raise of its event; never polls.
class CounterLabel : public bh::Component {
 public:
  bh::Ref<bh::Text> _text;

 protected:
  void Show(int32_t value);
};
