/*
 * Shows StaticS::_Money at start and again on each changeMoney event; the event's data is ignored.
 */
#include "player/Money.h"

#include "platform/core/ComponentRegistry.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(Money) { r.Field("_text", &CounterLabel::_text); }

void Money::Start() {
  EventManager::StartListening("changeMoney", this, &Money::changeMoney);
  changeMoney({});
}

void Money::changeMoney(const std::any&) { Show(StaticS::_Money); }
