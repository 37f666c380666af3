#pragma once
// A template: one object tree read from NAME.prefab.json.
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"

namespace bh {

class Prefab : public Resource {
 public:
  nlohmann::json root;
};

}  // namespace bh
