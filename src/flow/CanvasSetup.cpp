#include "flow/CanvasSetup.h"

#include <charconv>
#include <cmath>

#include "state/ClickSound.h"
#include "state/SceneChange.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/PausesWorld.h"
#include "player/CanvasControll.h"
#include "state/LoadSaveClass.h"
#include "state/StaticS.h"

BH_COMPONENT(CanvasSetup) {
  r.Field("_SensValue", &CanvasSetup::_SensValue)
      .Field("_Check", &CanvasSetup::_Check)
      .Field("_FirstPersonView", &CanvasSetup::_FirstPersonView);
}
BH_METHOD(CanvasSetup, _SensMinus);
BH_METHOD(CanvasSetup, _SensPlus);
BH_METHOD(CanvasSetup, _ChangeView);
BH_METHOD(CanvasSetup, _MainMenu);
BH_METHOD(CanvasSetup, _Close);

float CanvasSetup::OneDecimal(float v) { return std::nearbyint(v * 10.0f) / 10.0f; }

std::string CanvasSetup::NumberText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool CanvasSetup::Desktop() const { return !StaticS::IsMobile(); }

void CanvasSetup::ShowValues() {
  if (bh::Text* t = _SensValue.Get()) t->text = NumberText(StaticS::_Setup_Sensitivity);
  if (bh::GameObject* c = _Check.Get()) c->SetActive(StaticS::_Setup_FPS_view != 0);
}

void CanvasSetup::Start() {
  ShowValues();
  if (_hideFirstPersonView)
    if (bh::GameObject* row = _FirstPersonView.Get()) row->SetActive(false);
}

void CanvasSetup::Update() {
  if (Desktop()) CanvasControll::FreePointer(engine());
}

void CanvasSetup::_SensMinus() {
  float v = StaticS::_Setup_Sensitivity - kStep;
  if (v < kMinSensitivity) v = kMinSensitivity;
  StaticS::_Setup_Sensitivity = OneDecimal(v);
  ShowValues();
  ClickSound::Play(*this);
}

void CanvasSetup::_SensPlus() {
  StaticS::_Setup_Sensitivity = OneDecimal(StaticS::_Setup_Sensitivity + kStep);
  ShowValues();
  ClickSound::Play(*this);
}

void CanvasSetup::_ChangeView() {
  StaticS::_Setup_FPS_view = StaticS::_Setup_FPS_view == 0 ? 1 : 0;
  ShowValues();
  ClickSound::Play(*this);
}

void CanvasSetup::_MainMenu() {
  LoadSaveClass::_SaveData();
  bh::PausesWorld::Release(*this);  // the scene change counts game time
  _LoadScene("Main");
  ClickSound::Play(*this);
}

void CanvasSetup::_Close() {
  if (Desktop())
    if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_hideCursor();
  LoadSaveClass::_SaveData();
  ClickSound::Play(*this);
  bh::Remove(gameObject());
}

void CanvasSetup::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
