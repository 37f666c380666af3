#pragma once
#include <string>

namespace bh {
class GameObject;
}  // namespace bh

// The "Loading..." overlay raised by every scene change. Nothing removes it;
// it goes with its scene.
class LoadingOverlay {
 public:
  static constexpr const char* kText = "Loading...";
  static constexpr const char* kName = "LoadADS";          // StaticS._CreateLoading
  static constexpr const char* kObjectName = "Loadings";   // StaticS._CreateLoadingGameObject

  static bh::GameObject* Create(const std::string& name = kName);
};
