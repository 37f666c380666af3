#pragma once
#include "platform/core/MathUtil.h"

// What a dialog scene asks of the parts of the player it holds still (the
// controller, the controls layer). Dialogs sit below the player, so they
// find these by this interface rather than by class.
class IDialogFreeze {
 public:
  virtual ~IDialogFreeze() = default;
  // true: no looking, moving or colliding (or out of sight); false: control back.
  virtual void _DialogFreeze(bool frozen) = 0;
  // Where the dialog puts the player; parts that do not move ignore it.
  virtual void _DialogPlace(bh::vec3 /*position*/, bh::quat /*rotation*/) {}
};
