#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/ui/UiBatch.h"

namespace bh {

class Engine;
class Selectable;
class UiRenderer;

// Draws after the 3D renderer: world text with the main camera and the
// scene's depth, then every root canvas back to front.
class UiRenderSystem : public EngineSystem {
 public:
  explicit UiRenderSystem(Engine& engine);
  ~UiRenderSystem() override;
  const char* systemName() const override { return "UiRenderSystem"; }
  void Render() override;
  // Fills the batches without GL (tests and benchmarks).
  void BuildWorldBatch(UiBatch& out);
  void BuildCanvasBatch(UiBatch& out);
  int lastDrawCalls() const { return drawCalls_; }

 private:
  static constexpr vec4 kFocusRingColor{1.0f, 0.82f, 0.18f, 1.0f};
  static void AddFocusRing(UiBatch& out, Selectable* focused);
  Engine& engine_;
  std::unique_ptr<UiRenderer> renderer_;
  UiBatch batch_;
  int drawCalls_ = 0;
};

}  // namespace bh
