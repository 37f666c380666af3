#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/SetupFlags.h"

// The in-match settings panel: look sensitivity in steps of 0.1, the
// first-person view, back to the main menu, close.
class CanvasSetup : public bh::Component, public SetupFlags {
 public:
  bh::Ref<bh::Text> _SensValue;
  bh::Ref<bh::GameObject> _Check;
  bh::Ref<bh::GameObject> _FirstPersonView;
  // The added settings: values shown, the invert tick, and their labels in
  // SettingsTexts order.
  bh::Ref<bh::Text> _MusicValue, _EffectsValue, _FovValue, _LanguageValue;
  bh::Ref<bh::GameObject> _InvertCheck;
  std::vector<bh::Ref<bh::Text>> _ExtraLabels;

  static constexpr float kStep = 0.1f;
  static constexpr float kMinSensitivity = 0.1f;

  void Start() override;
  void Update() override;
  void _SensMinus();
  void _SensPlus();
  void _ChangeView();
  void _MusicMinus();
  void _MusicPlus();
  void _EffectsMinus();
  void _EffectsPlus();
  void _ChangeInvert();
  void _FovMinus();
  void _FovPlus();
  void _ChangeLanguage();
  void _MainMenu();
  void _Close();
  void _LoadScene(const std::string& name);

  // To one decimal place, exact halves to the even neighbour.
  static float OneDecimal(float v);
  // The shortest text that reads back as the same float ("1.2", "2").
  static std::string NumberText(float v);

 private:
  void ShowValues();
  void ShowExtras();
  void ChangeVolume(float& volume, float by);
  void ChangeFov(float by);
  void SaveAll();
  void ShowLabels();
  bool Desktop() const;
};
