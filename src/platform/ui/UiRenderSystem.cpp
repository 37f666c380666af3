/*
 * Draws a frame's text and canvas graphics to the default framebuffer in two passes that share
 * batch_. World text goes first, through the main camera; canvases follow in pixel coordinates
 * without depth testing, so they cover it. Each pass must draw the batch before the next one
 * clears it.
 */
#include "platform/ui/UiRenderSystem.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace bh {

// After the renderer (50), before audio (60).
BH_SYSTEM(UiRenderSystem, UiRender);

UiRenderSystem::UiRenderSystem(Engine& engine) : engine_(engine) {}
// Defined here, where UiRenderer is complete: the header only declares it, and unique_ptr must be
// able to delete it.
UiRenderSystem::~UiRenderSystem() = default;

void UiRenderSystem::BuildWorldBatch(UiBatch& out) {
  for (TextMesh* t : engine_.FindObjectsOfType<TextMesh>())
    if (t->enabled()) t->Populate(out);
}

void UiRenderSystem::BuildCanvasBatch(UiBatch& out) {
  auto* ui = engine_.GetSystem<UiSystem>();
  if (!ui) return;
  for (Canvas* c : ui->Canvases()) {
    float scale = c->scaleFactor();
    for (Graphic* g : c->CollectGraphics())
      if (RectTransform* rt = g->rectTransform()) g->Populate(out, rt->screenRect(), scale);
  }
}

void UiRenderSystem::Render() {
  if (!GlContext::Current()) return;
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  GlyphAtlas& atlas = UiSystem::TextFor(engine_).atlas();
  drawCalls_ = 0;
  vec2 screen = engine_.screenSize();
  // Cameras may leave a render target or a smaller viewport bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
  if (Camera* cam = Camera::main()) {
    batch_.Clear();
    BuildWorldBatch(batch_);
    if (!batch_.runs().empty()) {
      // At least 1 avoids a division by zero when the screen has no height.
      glm::mat4 vp = cam->projectionMatrix(screen.x / std::max(1.0f, screen.y)) * cam->viewMatrix();
      renderer_->Draw(batch_, vp, atlas, true);
      // Draw restarts its count each time, so it is added after each pass; outside this branch it
      // would still hold the previous frame's number.
      drawCalls_ += renderer_->drawCalls();
    }
  }
  batch_.Clear();
  BuildCanvasBatch(batch_);
  renderer_->Draw(batch_, glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), atlas, false);
  drawCalls_ += renderer_->drawCalls();
}

}  // namespace bh
