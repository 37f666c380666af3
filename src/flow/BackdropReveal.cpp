#include "flow/BackdropReveal.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

BH_COMPONENT(BackdropReveal) { r.Field("_Seconds", &BackdropReveal::_Seconds); }

void BackdropReveal::Awake() {
  bh::Camera* cam = bh::Camera::main();
  veil_ = GetComponent<bh::Image>();
  if (!cam || !veil_) return;
  camera_ = cam;
  veilAlpha_ = veil_->color.a;
  veil_->color.a = 1;
  cam->SetEnabled(false);
  StartCoroutine(Reveal());
}

bh::Coroutine BackdropReveal::Reveal() {
  // Frame first + 1 draws the panel alone, first + 2 the world under the veil
  // (the slow one), and the fade starts after it.
  const long long first = engine().time().frameCount;
  while (engine().time().frameCount < first + 2) co_await bh::NextFrame();
  if (bh::Camera* cam = camera_.Get()) cam->SetEnabled(true);
  co_await bh::NextFrame();
  const double start = engine().time().unscaledTime;
  for (float t = 0; t < _Seconds; t = float(engine().time().unscaledTime - start)) {
    if (bh::Image* veil = veil_.Get()) veil->color.a = 1 + (veilAlpha_ - 1) * std::clamp(t / _Seconds, 0.0f, 1.0f);
    co_await bh::NextFrame();
  }
  Finish();
}

// Also when the screen goes before the fade ends: never leave the world dark.
void BackdropReveal::OnDisable() { Finish(); }

void BackdropReveal::Finish() {
  if (bh::Camera* cam = camera_.Get()) cam->SetEnabled(true);
  if (bh::Image* veil = veil_.Get()) veil->color.a = veilAlpha_;
  camera_ = nullptr;
}
