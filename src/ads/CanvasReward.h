#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
class Text;
}  // namespace bh

// The offer panel: watch a video for the reward in ADSNolli::RewardDesc.
class CanvasReward : public bh::Component {
 public:
  bh::Ref<bh::Text> _Description;
  // The object that made the offer; used up when the offer is taken.
  bh::Ref<bh::GameObject> _GameObject;

  void Start() override;
  void _ShowAD();
  void _Close();

 private:
  static void Remove(bh::GameObject* obj);
};
