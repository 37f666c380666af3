/*
 * Lowers the overlay's alpha each frame, then waits out a timer before removing the object.
 */
#include "player/FxBlackWhite.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(FxBlackWhite) {
  r.Field("Alpha", &FxBlackWhite::Alpha).Field("TimerLeft", &FxBlackWhite::TimerLeft).Field("image", &FxBlackWhite::image);
}

void FxBlackWhite::Update() {
  const float dt = engine().time().deltaTime;
  Alpha -= dt / TimerLeft;
  if (bh::Image* img = image.Get()) img->color.a = Alpha;
  // The timer starts counting at zero alpha: with 1, one second of fading, then one unseen.
  if (Alpha <= 0) TimerLeft -= dt;
  if (TimerLeft > 0) return;
  bh::Remove(gameObject());
}
