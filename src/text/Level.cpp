/*
 * Blanks the label on start, then a coroutine fills it with a translated word and the player's
 * level.
 */
#include "text/Level.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

BH_COMPONENT(Level) { r.Field("_textValue", &Level::_textValue); }

void Level::Start() {
  if (bh::Text* t = _textValue.Get()) t->text.clear();
  StartCoroutine(Fill());
}

bh::Coroutine Level::Fill() {
  co_await bh::Wait(kDelay);
  bh::Text* t = _textValue.Get();
  if (!t) co_return;
  const auto& table = TranslateTex::_TranslateTex;
  // A table of eight or fewer entries gives an empty word, so level 3 shows as ": 3".
  const std::string word = kTextLevel < int(table.size()) ? table[kTextLevel] : std::string();
  t->text = word + ": " + std::to_string(StaticS::_LevelPlayer);
}
