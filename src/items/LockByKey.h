#pragma once
#include <string>

#include "items/Objects.h"

// Bars a way until clicked with its key in hand; the key stays in hand.
class LockByKey : public Objects {
 public:
  std::string _name;
  bh::Ref<bh::GameObject> _message;

  static constexpr int kTextNeedKey = 31;

  void _Action() override;
};
