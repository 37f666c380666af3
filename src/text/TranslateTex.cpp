/*
 * Fills the other process-wide table, in the resolved language or else in English. Start goes
 * through InitializationRun, which builds once; _TranslateTexLoad can be called again to refill.
 */
#include "text/TranslateTex.h"
#include "platform/core/SharedState.h"

#include "platform/core/ComponentRegistry.h"
#include "text/TextTables.h"
#include "text/TranslateTexTexts.h"

BH_SHARED_STATE(TranslateTex) {
  r.Field(TranslateTex::_TranslateTex)
      .Field(TranslateTex::initialization)
      .Field(TranslateTex::_Language);
}

BH_COMPONENT(TranslateTex) {}

void TranslateTex::InitializationRun() {
  if (initialization) return;
  _TranslateTex = TextTables::Empty();
  _TranslateTexLoad();
  // Set only after the load has finished, so the flag means the table is complete.
  initialization = true;
}

void TranslateTex::_TranslateTexLoad() {
  _Language = TextTables::ResolveLanguage();
  // Makes room when the load is called before InitializationRun.
  if (_TranslateTex.size() < TranslateTexTexts::kCount) _TranslateTex = TextTables::Empty();
  const TranslateTexTexts::Texts* texts = TranslateTexTexts::Of(_Language);
  if (!texts) texts = &TranslateTexTexts::English();
  for (int id = 0; id < TranslateTexTexts::kCount; ++id) _TranslateTex[id] = (*texts)[id];
}

void TranslateTex::Start() { InitializationRun(); }
