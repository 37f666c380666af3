#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/core/Ref.h"

namespace bh {

class Engine;
class GameObject;
class Text;

// Draws an AdOverlay::Screen with the UI widgets: a pixel-unit canvas in
// front of everything, the full-screen ad ("AdScreen") with its headline,
// countdown and close button ("AdClose"), and banner strips ("AdBanner").
// Objects go with their scene and are rebuilt when needed.
class AdWidgets {
 public:
  static constexpr int kSortingOrder = 1000;
  explicit AdWidgets(Engine& engine) : engine_(engine) {}
  void Apply(const AdOverlay::Screen& screen);

 private:
  void EnsureBuilt();
  void FitFullScreen();
  float Scale() const;
  int Scaled(int size) const;
  GameObject* Box(const std::string& name, GameObject* parent, vec4 colour);
  Text* Label(GameObject* parent, const std::string& text, int size);
  static void Place(GameObject* o, const AdRect& r);

  Engine& engine_;
  Ref<GameObject> canvas_, bannersRoot_, fullScreen_, close_, countdownBox_;
  Ref<Text> headline_, countdown_, closeLabel_;
  std::vector<Ref<GameObject>> banners_;
};

}  // namespace bh
