#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class TextMesh;
}

// The price floating above a trading stand; the stand writes it.
class text3Dprice : public bh::Component {
 public:
  bh::Ref<bh::TextMesh> _LabelText;
};
