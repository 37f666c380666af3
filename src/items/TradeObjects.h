#pragma once
#include <string>

#include "items/Objects.h"

// A trading stand: shows a copy of its item with the price above it, and
// sells _Count units for _Price coins on a click within reach.
class TradeObjects : public Objects {
 public:
  int32_t _Price = 0;
  std::string _nameObject;
  bool _oneCopy = false;
  bh::Ref<bh::GameObject> _message;

  static constexpr float kShowAfter = 2.0f;
  static constexpr int kTextOwned = 29;
  static constexpr int kTextNoCoins = 16;

  void Start() override;
  void OnMouseDown() override;
  void _Action() override;
  bh::Coroutine _LoadItem();

 private:
  void ShowCopy();
  void ShowPrice();
};
