#include "text/TranslateUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "text/TranslateTex.h"

BH_COMPONENT(TranslateUI) { r.Field("_IDTranslate", &TranslateUI::_IDTranslate); }

void TranslateUI::Start() {
  if (!TranslateTex::initialization) return;
  // at() throws for an id outside the table: the label keeps its authored text.
  const std::string& text = TranslateTex::_TranslateTex.at(_IDTranslate);
  if (auto* label = GetComponent<bh::Text>()) label->text = text;
}
