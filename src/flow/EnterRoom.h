#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// A doorway into another scene: the player walking in starts the change once.
class EnterRoom : public bh::Component {
 public:
  std::string _SceneName;
  int32_t _State = 0;

  void OnTriggerEnter(bh::Collider& other) override;
  void _LoadScene(const std::string& name);
};
