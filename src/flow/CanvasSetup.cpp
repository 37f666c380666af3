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
#include "state/PlayerSettings.h"
#include "state/StaticS.h"
#include "text/SettingsTexts.h"

BH_COMPONENT(CanvasSetup) {
  r.Field("_SensValue", &CanvasSetup::_SensValue)
      .Field("_Check", &CanvasSetup::_Check)
      .Field("_FirstPersonView", &CanvasSetup::_FirstPersonView)
      .Field("_MusicValue", &CanvasSetup::_MusicValue)
      .Field("_EffectsValue", &CanvasSetup::_EffectsValue)
      .Field("_FovValue", &CanvasSetup::_FovValue)
      .Field("_InvertCheck", &CanvasSetup::_InvertCheck)
      .Field("_ExtraLabels", &CanvasSetup::_ExtraLabels);
}
BH_METHOD(CanvasSetup, _MusicMinus);
BH_METHOD(CanvasSetup, _MusicPlus);
BH_METHOD(CanvasSetup, _EffectsMinus);
BH_METHOD(CanvasSetup, _EffectsPlus);
BH_METHOD(CanvasSetup, _ChangeInvert);
BH_METHOD(CanvasSetup, _FovMinus);
BH_METHOD(CanvasSetup, _FovPlus);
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

void CanvasSetup::ShowExtras() {
  auto percent = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
  if (bh::Text* t = _MusicValue.Get()) t->text = percent(PlayerSettings::_MusicVolume);
  if (bh::Text* t = _EffectsValue.Get()) t->text = percent(PlayerSettings::_EffectsVolume);
  if (bh::Text* t = _FovValue.Get()) t->text = NumberText(PlayerSettings::_FieldOfView);
  if (bh::GameObject* c = _InvertCheck.Get()) c->SetActive(PlayerSettings::_InvertLook != 0);
}

void CanvasSetup::Start() {
  for (std::size_t i = 0; i < _ExtraLabels.size(); ++i)
    if (bh::Text* t = _ExtraLabels[i].Get()) t->text = SettingsTexts::Text(static_cast<int>(i));
  ShowExtras();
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

void CanvasSetup::ChangeVolume(float& volume, float by) {
  volume = PlayerSettings::ClampVolume(volume + by);
  PlayerSettings::Apply(engine());
  ShowExtras();
  ClickSound::Play(*this);
}

void CanvasSetup::_MusicMinus() { ChangeVolume(PlayerSettings::_MusicVolume, -PlayerSettings::kVolumeStep); }
void CanvasSetup::_MusicPlus() { ChangeVolume(PlayerSettings::_MusicVolume, PlayerSettings::kVolumeStep); }
void CanvasSetup::_EffectsMinus() { ChangeVolume(PlayerSettings::_EffectsVolume, -PlayerSettings::kVolumeStep); }
void CanvasSetup::_EffectsPlus() { ChangeVolume(PlayerSettings::_EffectsVolume, PlayerSettings::kVolumeStep); }

void CanvasSetup::_ChangeInvert() {
  PlayerSettings::_InvertLook = PlayerSettings::_InvertLook == 0 ? 1 : 0;
  ShowExtras();
  ClickSound::Play(*this);
}

void CanvasSetup::ChangeFov(float by) {
  PlayerSettings::_FieldOfView = PlayerSettings::ClampFov(PlayerSettings::_FieldOfView + by);
  ShowExtras();
  ClickSound::Play(*this);
}

void CanvasSetup::_FovMinus() { ChangeFov(-PlayerSettings::kFovStep); }
void CanvasSetup::_FovPlus() { ChangeFov(PlayerSettings::kFovStep); }

// The record as written, and the added settings under their own keys.
void CanvasSetup::SaveAll() {
  LoadSaveClass::_SaveData();
  PlayerSettings::Save();
}

void CanvasSetup::_MainMenu() {
  SaveAll();
  bh::PausesWorld::Release(*this);  // the scene change counts game time
  _LoadScene("Main");
  ClickSound::Play(*this);
}

void CanvasSetup::_Close() {
  if (Desktop())
    if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_hideCursor();
  SaveAll();
  ClickSound::Play(*this);
  bh::Remove(gameObject());
}

void CanvasSetup::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
