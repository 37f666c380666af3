#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UiFocus.h"

namespace bh {

class Canvas;
class Engine;
class Graphic;
class TextEngine;

// Canvases in the frame: sticks take their fingers (step 1), taps go to the
// top-most raycast target before the world sees them (step 3), layout groups
// arrange their children (step 7). Drawing is UiRenderSystem's.
class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  const char* systemName() const override { return "UiSystem"; }

  void OnInput() override;
  int tapPriority() const override { return 10; }
  bool HandleTap(vec2 screenPoint) override;
  void LateStep(float dt) override;
  void HeldStep(float unscaledDt) override;
  std::optional<vec2> ScreenPointOf(const std::string& name) override;

  // Root canvases on active objects, back to front (ascending sortingOrder).
  std::vector<Canvas*> Canvases() const;
  // Top-most raycast target under a screen point over all canvases, or null.
  Graphic* Raycast(vec2 screenPoint) const;
  void ArrangeLayouts();
  const UiFocus& focus() const { return focus_; }

  TextEngine& text();
  // The text engine of an engine's UI (made on first use).
  static TextEngine& TextFor(Engine& engine);

 private:
  Engine& engine_;
  std::unique_ptr<TextEngine> text_;
  UiFocus focus_;
};

}  // namespace bh
