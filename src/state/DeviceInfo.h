#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Text;
}  // namespace bh

// Shows the version and the device class, for testers.
class DeviceInfo : public bh::Component {
 public:
  bh::Ref<bh::Text> _Text;

  void Start() override;
};
