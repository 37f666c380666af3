/*
 * Drives the settings panel. The button handlers change shared values in StaticS or
 * PlayerSettings, redraw them through ShowValues or ShowExtras, and play a click. They do not call
 * SaveAll themselves; _Close and _MainMenu do that on the way out. On desktop, Update keeps the
 * pointer free while the panel is open, and _Close hides it again.
 */
#include "flow/CanvasSetup.h"

#include <algorithm>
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
#include "text/Translate.h"
#include "text/TranslateTex.h"
#include "text/TranslateUI.h"

BH_COMPONENT(CanvasSetup) {
  r.Field("_SensValue", &CanvasSetup::_SensValue)
      .Field("_Check", &CanvasSetup::_Check)
      .Field("_FirstPersonView", &CanvasSetup::_FirstPersonView)
      .Field("_MusicValue", &CanvasSetup::_MusicValue)
      .Field("_EffectsValue", &CanvasSetup::_EffectsValue)
      .Field("_FovValue", &CanvasSetup::_FovValue)
      .Field("_LanguageValue", &CanvasSetup::_LanguageValue)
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
BH_METHOD(CanvasSetup, _ChangeLanguage);
BH_METHOD(CanvasSetup, _SensMinus);
BH_METHOD(CanvasSetup, _SensPlus);
BH_METHOD(CanvasSetup, _ChangeView);
BH_METHOD(CanvasSetup, _MainMenu);
BH_METHOD(CanvasSetup, _Close);

// Rounding after each step keeps float errors from building up over many presses. 1.25 becomes
// 12.5, then 12, and comes back as 1.2.
float CanvasSetup::OneDecimal(float v) { return std::nearbyint(v * 10.0f) / 10.0f; }

std::string CanvasSetup::NumberText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end of the text must be taken from r.ptr. The
  // shortest form of any float fits well within 32 characters.
  return std::string(buf, r.ptr);
}

bool CanvasSetup::Desktop() const { return !StaticS::IsMobile(); }

void CanvasSetup::ShowValues() {
  if (bh::Text* t = _SensValue.Get()) t->text = NumberText(StaticS::_Setup_Sensitivity);
  if (bh::GameObject* c = _Check.Get()) c->SetActive(StaticS::_Setup_FPS_view != 0);
}

void CanvasSetup::ShowExtras() {
  // Rounds instead of cutting off, so a volume slightly below its step reads right: 0.6999 gives
  // 69.99 and shows 70%, where a plain cast would show 69%.
  auto percent = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
  if (bh::Text* t = _MusicValue.Get()) t->text = percent(PlayerSettings::_MusicVolume);
  if (bh::Text* t = _EffectsValue.Get()) t->text = percent(PlayerSettings::_EffectsVolume);
  if (bh::Text* t = _FovValue.Get()) t->text = NumberText(PlayerSettings::_FieldOfView);
  if (bh::GameObject* c = _InvertCheck.Get()) c->SetActive(PlayerSettings::_InvertLook != 0);
  if (bh::Text* t = _LanguageValue.Get()) t->text = SettingsTexts::OwnName(PlayerSettings::_Language);
}

void CanvasSetup::ShowLabels() {
  // A label's place in the list is also the number of its text, so the order of _ExtraLabels must
  // match SettingsTexts.
  for (std::size_t i = 0; i < _ExtraLabels.size(); ++i)
    if (bh::Text* t = _ExtraLabels[i].Get()) t->text = SettingsTexts::Text(static_cast<int>(i));
}

void CanvasSetup::Start() {
  ShowLabels();
  ShowExtras();
  ShowValues();
  // The flag is read once, so it has to be set before Start runs to hide the row.
  if (_hideFirstPersonView)
    if (bh::GameObject* row = _FirstPersonView.Get()) row->SetActive(false);
}

void CanvasSetup::Update() {
  if (Desktop()) CanvasControll::FreePointer(engine());
}

void CanvasSetup::_SensMinus() {
  float v = StaticS::_Setup_Sensitivity - kStep;
  // One step down from 0.1 gives about 0, which is lifted back to 0.1, so this button cannot bring
  // the sensitivity to zero.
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
  // Any non-zero value counts as on, as in ShowValues, and goes to 0; only 0 goes to 1.
  StaticS::_Setup_FPS_view = StaticS::_Setup_FPS_view == 0 ? 1 : 0;
  ShowValues();
  ClickSound::Play(*this);
}

// Shared by the four volume buttons. `volume` refers to the PlayerSettings value itself, so the
// assignment changes the global setting; it must come before Apply, which is given only the engine
// and not the new volume.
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

// Shared by both field of view buttons; the sign of `by` gives the direction, and the clamp
// follows the step so the stored value has already been limited when it is shown.
void CanvasSetup::ChangeFov(float by) {
  PlayerSettings::_FieldOfView = PlayerSettings::ClampFov(PlayerSettings::_FieldOfView + by);
  ShowExtras();
  ClickSound::Play(*this);
}

void CanvasSetup::_FovMinus() { ChangeFov(-PlayerSettings::kFovStep); }
void CanvasSetup::_FovPlus() { ChangeFov(PlayerSettings::kFovStep); }

// Steps to the next language; the tables and this panel's labels follow at
// once, every other screen from its next start.
void CanvasSetup::_ChangeLanguage() {
  const auto& choices = SettingsTexts::Choices();
  auto it = std::find(choices.begin(), choices.end(), PlayerSettings::_Language);
  // Goes back to the first choice after the last one, and also when the current language is not in
  // the list. With choices A, B and C, B leads to C and C to A. The test for end() has to come
  // first, because it + 1 is not valid there. The list must not be empty, since front() needs an
  // element.
  PlayerSettings::_Language = (it == choices.end() || it + 1 == choices.end()) ? choices.front() : *(it + 1);
  // Only tables already loaded are loaded again. This comes before the labels are refreshed, or
  // they would pick up texts of the previous language.
  if (TranslateTex::initialization) TranslateTex::_TranslateTexLoad();
  if (Translate::initialization) Translate::_TranslateLoad();
  // Start is called again by hand to make the labels under this panel take their text anew.
  for (TranslateUI* label : gameObject()->GetComponentsInChildren<TranslateUI>(true)) label->Start();
  ShowLabels();
  // Needed here too, because the language's own name is one of the values it shows.
  ShowExtras();
  ClickSound::Play(*this);
}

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

// The panel removes its own object last, after the save and the click sound, which still uses this
// component.
void CanvasSetup::_Close() {
  if (Desktop())
    if (CanvasControll* controls = CanvasControll::instance.Get()) controls->_hideCursor();
  SaveAll();
  ClickSound::Play(*this);
  bh::Remove(gameObject());
}

void CanvasSetup::_LoadScene(const std::string& name) { SceneChange::_LoadScene(*this, name); }
