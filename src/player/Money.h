/*
 * Adds an event subscription to CounterLabel, which does the showing.
 */
#pragma once
#include <any>

#include "player/CounterLabel.h"

// The coin counter.
class Money : public CounterLabel {
 public:
  void Start() override;
  void changeMoney(const std::any& data);
};
