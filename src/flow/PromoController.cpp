/*
 * At start, looks up the scene's CanvasMain and publishes its object as StaticS::_Canvas.
 */
#include "flow/PromoController.h"

#include "messages/CanvasMain.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/StaticS.h"

BH_COMPONENT(PromoController) {}

void PromoController::Start() {
  CanvasMain* canvas = engine().FindObjectOfType<CanvasMain>();
  // Without one, the global canvas keeps the value it had.
  if (!canvas) {
    bh::Log::Error("PromoController: the scene has no CanvasMain");
    return;
  }
  StaticS::_Canvas = canvas->gameObject();
}
