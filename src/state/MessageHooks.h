#pragma once
#include <string>

#include "platform/core/MathUtil.h"

namespace bh {
class GameObject;
class Transform;
}  // namespace bh

// StaticS's message functions are drawn by the messages subsystem, which sits
// above the game state: it installs these at program start. Unset, a message
// is skipped with a log line.
struct MessageHooks {
  using Popup = bh::GameObject* (*)(const std::string& templatePath, const std::string& text, float seconds,
                                    const std::string& iconPath);
  using World = bh::GameObject* (*)(bh::GameObject* rotate, bh::Transform* parent, bh::vec3 position,
                                    const std::string& text, float seconds);
  static inline Popup popup = nullptr;
  static inline World world = nullptr;
};
