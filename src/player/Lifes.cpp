/*
 * Shows StaticS::_Lifes at start and again on each changeLifes event; the event's data is ignored.
 */
#include "player/Lifes.h"

#include "platform/core/ComponentRegistry.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(Lifes) { r.Field("_text", &CounterLabel::_text); }

void Lifes::Start() {
  EventManager::StartListening("changeLifes", this, &Lifes::changeLifes);
  changeLifes({});
}

void Lifes::changeLifes(const std::any&) { Show(StaticS::_Lifes); }
