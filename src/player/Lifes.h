/*
 * Adds an event subscription to CounterLabel, which does the showing.
 */
#pragma once
#include <any>

#include "player/CounterLabel.h"

// The lives counter.
class Lifes : public CounterLabel {
 public:
  void Start() override;
  void changeLifes(const std::any& data);
};
