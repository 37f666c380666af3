/*
 * Asks for a star rating and remembers the answer. Start closes the panel at once if _DontShow is
 * set or an answer is stored; otherwise _Rate keeps the chosen count in _IndexRate until
 * _ButtonRate stores a result or _ButtonLater sets the flag.
 */
#include "flow/CanvasRate.h"
#include "platform/core/SharedState.h"

#include "state/ClickSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Engine.h"
#include "platform/web/AppInfo.h"
#include "platform/web/WebSystem.h"
#include "state/SPlayerPrefs.h"

BH_SHARED_STATE(CanvasRate) {
  r.Field(CanvasRate::_DontShow);
}

BH_COMPONENT(CanvasRate) { r.Field("_Stars", &CanvasRate::_Stars); }
BH_METHOD(CanvasRate, _Rate);
BH_METHOD(CanvasRate, _ButtonLater);
BH_METHOD(CanvasRate, _ButtonRate);
BH_METHOD(CanvasRate, _Close);

void CanvasRate::Start() {
  if (_DontShow) {
    _Close();
    return;
  }
  SPlayerPrefs::Bind(engine());
  _IndexRate = SPlayerPrefs::GetInt(kKey, 0);
  // Both stored results, kRatedHigh and kRatedLow, are non-zero, so either one keeps the prompt
  // away.
  if (_IndexRate != 0) {
    _Close();
    return;
  }
  LightStars(0);
}

void CanvasRate::LightStars(int count) {
  // A count of 3 leaves stars 0 to 2 opaque and dims 3 and 4; a shorter list ends the loop early.
  for (int i = 0; i < kStarCount && i < static_cast<int>(_Stars.size()); ++i)
    if (bh::Image* star = _Stars[i].Get()) star->color.a = i < count ? 1.0f : kDim;
}

void CanvasRate::_Rate(int count) {
  _IndexRate = count;
  LightStars(count);
  ClickSound::Play(*this);
}

void CanvasRate::_ButtonLater() {
  _DontShow = true;
  _Close();
  ClickSound::Play(*this);
}

void CanvasRate::_ButtonRate() {
  if (_IndexRate == 4 || _IndexRate == 5) {
    const bh::Settings& settings = engine().settings();
    bh::OpenUrl(engine(), settings.GetString("store_prefix") + bh::AppInfo(settings).identifier());
    SPlayerPrefs::SetInt(kKey, kRatedHigh);
  } else {
    SPlayerPrefs::SetInt(kKey, kRatedLow);
  }
  ClickSound::Play(*this);
  _Close();
}

void CanvasRate::_Close() {
  bh::Remove(gameObject());
}
