#pragma once
#include <string>

namespace bh {
class GameObject;
}  // namespace bh

// Full-screen black overlay with one centred text, drawn above every other
// canvas and taking every tap. Used by the loading screen and the ad notices.
class OverlayCanvas {
 public:
  static constexpr int kSortingOrder = 99;
  static constexpr int kFontSize = 24;
  static constexpr const char* kFont = "Arial.ttf";

  // Null (with a log line) when no engine runs.
  static bh::GameObject* Create(const std::string& name, const std::string& text);
};
