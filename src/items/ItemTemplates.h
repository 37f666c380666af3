#pragma once
#include <memory>
#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"

class Objects;

// Reads item templates "Objects/" + key without putting the item in play:
// an inactive copy whose Objects component serves as the item's data record.
class ItemTemplates {
 public:
  // Keys already reported missing: each is logged once per process.
  static inline std::set<std::string> _missingLogged;

  // An inactive copy under `parent`; null (logged once) when the key has no
  // template with an Objects component.
  static Objects* BuildInactive(bh::Engine& engine, const std::string& key, bh::Transform* parent);
  // The item's icon; null when it has none or the template is missing.
  static std::shared_ptr<bh::Sprite> Icon(bh::Engine& engine, const std::string& key);
};
