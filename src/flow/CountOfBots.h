/*
 * Declares a component that holds two text references, an event-style handler and a coroutine,
 * with _State starting at kCounting.
 */
#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/ui/Text.h"

// The caught-thieves counter; declares the win when every registered thief
// is caught.
class CountOfBots : public bh::Component {
 public:
  bh::Ref<bh::Text> _textTitle;
  bh::Ref<bh::Text> _textCount;
  int32_t _State = 0;

  enum : int32_t { kCounting = 0, kWinning = 1 };
  static constexpr int kTextCaught = 0;
  static constexpr const char* kWinScene = "Win";

  void Start() override;
  // The default argument lets this be called directly as well as with an event's data.
  void SetObject(const std::any& data = {});
  void _LoadScene(const std::string& name);

 private:
  bh::Coroutine FirstCount();
  bool counting_ = false;
};
