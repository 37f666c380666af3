#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// The consent screen for tailored ads. Its shared answer: -1 not answered,
// 0 agreed, 1 declined; stored under "_Policy". A stored answer passes
// straight on to the main menu.
class Policy : public bh::Component {
 public:
  static inline int32_t _Policy = -1;
  static constexpr const char* kKey = "_Policy";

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
