#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"

// Starts an idle state at a random point of its cycle, so a group of
// characters does not move in step.
class RandomAnimation : public bh::Component {
 public:
  std::string _nameAnimation;
  bh::Ref<bh::Animator> _Animator;

  void Start() override;
};
