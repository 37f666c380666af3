/*
 * Fills in the text of the reward offer and handles its two buttons. Closing removes just the
 * panel, so the object that made the offer stays and can offer again; accepting asks ADSNolli for
 * the video and removes both.
 */
#include "ads/CanvasReward.h"

#include "ads/ADSNolli.h"
#include "ads/RewardTexts.h"
#include "state/ClickSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "platform/ui/Text.h"

BH_COMPONENT(CanvasReward) {
  r.Field("_Description", &CanvasReward::_Description).Field("_GameObject", &CanvasReward::_GameObject);
}
BH_METHOD(CanvasReward, _ShowAD);
BH_METHOD(CanvasReward, _Close);

void CanvasReward::Start() {
  if (bh::Text* d = _Description.Get()) d->text = RewardTexts::Offer(ADSNolli::RewardDesc);
}

void CanvasReward::Remove(bh::GameObject* obj) {
  // The maker may be unset or already on its way out, and is then left alone.
  if (!obj || obj->IsDestroying()) return;
  bh::Remove(obj);
}

void CanvasReward::_Close() {
  ClickSound::Play(*this);
  Remove(gameObject());
}

// The offer is used up once taken, whether or not a video plays to its end.
void CanvasReward::_ShowAD() {
  ClickSound::Play(*this);
  ADSNolli::RequestReward();
  // Read before the panel is removed, because the reference is held by this component.
  bh::GameObject* maker = _GameObject.Get();
  Remove(gameObject());
  Remove(maker);
}
