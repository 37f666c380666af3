#pragma once
// A scene file, scenes/NAME.scene.json.
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"

namespace bh {

class SceneAsset : public Resource {
 public:
  nlohmann::json doc;
};

}  // namespace bh
