#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

// Price and player stats of one skin; sits on each skin template.
class SkinData : public bh::Component {
 public:
  std::string nameSkin;
  std::string description;
  int32_t lifes = 0;
  float speed = 0;
  float power = 0;
  float coolDown = 0;
  float jumpHeight = 0;
  int32_t moneyToUnlock = 0;
  bool stateUnlock = false;

  // The record authored on the skin template at `path` (read, not instantiated);
  // null when the path names no template or the template has no record.
  static std::unique_ptr<SkinData> Load(bh::Resources& resources, const std::string& path);
};
