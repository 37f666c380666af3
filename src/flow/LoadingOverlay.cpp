/*
 * Builds the overlay by handing its own text to OverlayCanvas.
 */
#include "flow/LoadingOverlay.h"

#include "flow/OverlayCanvas.h"

bh::GameObject* LoadingOverlay::Create(const std::string& name) { return OverlayCanvas::Create(name, kText); }
