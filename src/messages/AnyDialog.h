#pragma once
#include <vector>

#include "messages/Dialogs.h"

// A dialog whose lines are set on the object: one line every _TimeReplica
// seconds, right and left in turn, starting on the right.
class AnyDialog : public Dialogs {
 public:
  float _TimeReplica = 3;
  std::vector<int> translateDialogs;

  void OnTriggerEnter(bh::Collider& other) override;
};
