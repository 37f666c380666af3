#pragma once
#include <memory>
#include <string>

#include "platform/core/Engine.h"

// One cache entry of the loader: the path as asked and its template (null
// when the path names none, so a miss is not tried again).
class poolObjects {
 public:
  std::string name;
  std::shared_ptr<bh::Prefab> _gameObject;
};
