#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Dropdown.h"

// The difficulty chooser: Ghost (the monster never sees you), Normal, Hard.
class GameMode : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Canvas;
  bh::Ref<bh::Dropdown> _Dropdown;

  static constexpr int kFirstTextId = 35;  // "Ghost", then "Normal" and "Hard"
  static constexpr int kModes = 3;
  static constexpr int kStartMode = 1;
  // "Play again" from a result screen: the chooser opens at once, on the last difficulty.
  static inline bool _Replay = false;

  void Start() override;
  void _Play();
  void _LoadScene(const std::string& name);
  // The option the chooser opens on.
  static int FirstChoice();
};
