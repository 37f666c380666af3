/*
 * Fills a process-wide table for the resolved language: filler first, then three short texts, then
 * the conversation lines. Start does this once, while a direct call to _TranslateLoad writes the
 * texts again, for instance after the language changes.
 */
#include "text/Translate.h"
#include "platform/core/SharedState.h"

#include <array>

#include "platform/core/ComponentRegistry.h"
#include "text/TextTables.h"
#include "text/TranslateTexts.h"

BH_SHARED_STATE(Translate) {
  r.Field(Translate::_Translate).Field(Translate::initialization).Field(Translate::_Language);
}

namespace {

using Texts = std::array<const char*, 3>;
const Texts kEnglish = {"Caught", "Your cubes have been stolen! Bring them back!", "Blue Hunt"};
const Texts kRussian = {"Поймано", "Ваши кубики украли! Верните их!", "Синяя охота"};

}  // namespace

BH_COMPONENT(Translate) {}

void Translate::Start() {
  // The flag goes up before the build: a second start during it must not rebuild.
  if (initialization) return;
  initialization = true;
  _Translate = TextTables::Empty();
  _TranslateLoad();
}

void Translate::_TranslateLoad() {
  _Language = TextTables::ResolveLanguage();
  // A direct call can come before Start, when the table is still empty and the writes below would
  // run past its end.
  if (_Translate.size() < TextTables::kSize) _Translate = TextTables::Empty();
  // Every language but Russian gets the English version of these three.
  const Texts& texts = _Language == "Russian" ? kRussian : kEnglish;
  for (std::size_t id = 0; id < texts.size(); ++id) _Translate[id] = texts[id];
  // The conversation lines come in every language, not only Russian.
  const TranslateTexts::Texts& lines = TranslateTexts::Of(_Language);
  for (int i = 0; i < TranslateTexts::kCount; ++i) _Translate[TranslateTexts::kFirstId + i] = lines[i];
}

const std::string* Translate::_Find(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= _Translate.size()) return nullptr;
  // Points into the table itself, so it must not be kept across a rebuild that replaces the
  // vector.
  return &_Translate[static_cast<std::size_t>(id)];
}
