/*
 * Start sets the height and keeps x and z; a coroutine raises the _Start flag after the delay, and
 * only then does Update move the object.
 */
#include "flow/BrumboPromoSpider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

BH_COMPONENT(BrumboPromoSpider) {}

void BrumboPromoSpider::Start() {
  bh::vec3 p = transform()->position();
  transform()->SetPosition(bh::vec3(p.x, kStartHeight, p.z));
  StartCoroutine(Delay());
}

bh::Coroutine BrumboPromoSpider::Delay() {
  co_await bh::Wait(kDelay);
  _Start = true;
}

void BrumboPromoSpider::Update() {
  if (!_Start) return;
  bh::vec3 p = transform()->position();
  // The 6 units from 5 to 11 take about 3 s.
  if (p.y >= kTopHeight) return;
  transform()->SetPosition(p + bh::vec3(0, kRiseSpeed * engine().time().deltaTime, 0));
}
