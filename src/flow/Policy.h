#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/PolicyConsent.h"

// The consent screen for tailored ads; its shared answer is PolicyConsent's
// _Policy. A stored answer passes straight on to the main menu.
class Policy : public bh::Component, public PolicyConsent {
 public:

  bh::Ref<bh::Text> _Title;
  bh::Ref<bh::Text> _Desc;
  bh::Ref<bh::Text> _Link;
  bh::Ref<bh::GameObject> _PanelAndroid;
  bh::Ref<bh::GameObject> _PanelWebGL;

  void Start() override;
  void _ClickYes();
  void _ClickNo();
  void _LinkToWeb();
  void _LoadScene(const std::string& name);

 private:
  void Answer(int32_t value);
  void FillTexts();
};
