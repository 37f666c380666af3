#include "text/TranslateUI2.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "text/Translate.h"

BH_COMPONENT(TranslateUI2) {
  r.Field("_IDTranslate", &TranslateUI2::_IDTranslate).Field("RichText", &TranslateUI2::RichText);
}

namespace {

// The label of the wanted kind: a Text with rich text on or off, else any
// Text; a world text also counts as a rich-text label.
std::string* LabelText(bh::GameObject& obj, bool rich) {
  auto labels = obj.GetComponents<bh::Text>();
  for (bh::Text* t : labels)
    if (t->richText == rich) return &t->text;
  if (rich)
    if (auto* mesh = obj.GetComponent<bh::TextMesh>()) return &mesh->text;
  return labels.empty() ? nullptr : &labels.front()->text;
}

}  // namespace

void TranslateUI2::Start() {
  if (!Translate::initialization) return;
  const std::string& text = Translate::_Translate.at(_IDTranslate);
  if (std::string* label = LabelText(*gameObject(), RichText)) *label = text;
}
