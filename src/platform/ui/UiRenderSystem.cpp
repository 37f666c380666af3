/*
 * Puts the 2D layer on the window in two passes that share one batch. Render first gathers the
 * quads of enabled TextMesh objects and draws them through the main camera with depth test, then
 * gathers the canvases and draws them in window pixels without it. The builders only append, so
 * Render clears the batch before each pass.
 */
#include "platform/ui/UiRenderSystem.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace bh {

// After the renderer (50), before audio (60).
BH_SYSTEM(UiRenderSystem, UiRender);

UiRenderSystem::UiRenderSystem(Engine& engine) : engine_(engine) {}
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
  AddFocusRing(out, ui->focus().focused());
}

// A tint alone is too faint on bright buttons: the pad's focus also gets a frame
// drawn over everything, so the player always sees which button A will press.
void UiRenderSystem::AddFocusRing(UiBatch& out, Selectable* focused) {
  if (!focused || !focused->isActiveAndEnabled()) return;
  auto* rt = focused->gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return;
  // The frame grows with the canvas but gets no thinner than at scale 1: scale 2 gives 8 px bars
  // and a 4 px gap, scale 0.5 still 4 and 2.
  const float k = std::max(1.0f, canvas->scaleFactor());
  const float w = 4.0f * k, gap = 2.0f * k;
  const UiRect r = rt->screenRect();
  const vec2 lo = r.min - vec2(gap + w), hi = r.max + vec2(gap + w);
  const vec2 inLo = r.min - vec2(gap), inHi = r.max + vec2(gap);
  // The bars do not overlap: bottom and top take the full width with the corners, left and right
  // just the height between them. For a button from (100, 50) to (200, 90) at k = 1 the bottom bar
  // runs from (94, 44) to (206, 48), the left one from (94, 48) to (98, 92).
  for (const auto& [a, b] : {std::pair{lo, vec2(hi.x, inLo.y)}, std::pair{vec2(lo.x, inHi.y), hi},
                             std::pair{vec2(lo.x, inLo.y), vec2(inLo.x, inHi.y)},
                             std::pair{vec2(inHi.x, inLo.y), vec2(hi.x, inHi.y)}})
    out.AddQuad(a, b, vec2(0), vec2(1), kFocusRingColor, UiFill::Solid);
}

void UiRenderSystem::Render() {
  // Without a context lastDrawCalls keeps its earlier value.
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
      if (auto* render = engine_.GetSystem<RenderSystem>()) render->DepthToWindow();
      // Bound again so the text lands in the window whatever DepthToWindow leaves set.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
      // The lower bound of 1 avoids a division by zero in a window without height.
      glm::mat4 vp = cam->projectionMatrix(screen.x / std::max(1.0f, screen.y)) * cam->viewMatrix();
      renderer_->Draw(batch_, vp, atlas, true);
      drawCalls_ += renderer_->drawCalls();
    }
  }
  batch_.Clear();
  BuildCanvasBatch(batch_);
  renderer_->Draw(batch_, glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f), atlas, false);
  drawCalls_ += renderer_->drawCalls();
}

}  // namespace bh
