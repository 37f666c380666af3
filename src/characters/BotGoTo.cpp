/*
 * Sends the character to PointGo's position once at start, so later moves of PointGo are not
 * followed; the animation is set even without a point.
 */
#include "characters/BotGoTo.h"

#include "characters/BotSteer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

BH_COMPONENT(BotGoTo) {
  r.Inherit<Bots>().Field("PointGo", &BotGoTo::PointGo).Field("_Animation", &BotGoTo::_Animation);
}

void BotGoTo::Start() {
  Bots::Start();
  if (bh::GameObject* p = PointGo.Get())
    BotSteer::GoTo(*this, p->transform()->position());
  else
    bh::Log::Error("BotGoTo on '" + gameObject()->name() + "': PointGo is not set");
  SetAnimate(_Animation);
}
