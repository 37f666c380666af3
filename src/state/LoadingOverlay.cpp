/*
 * Hands the name and the fixed text to OverlayCanvas, whose result may be null.
 */
#include "state/LoadingOverlay.h"

#include "state/OverlayCanvas.h"

bh::GameObject* LoadingOverlay::Create(const std::string& name) { return OverlayCanvas::Create(name, kText); }
