#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// On a hit collider: forwards a shot's damage to the object that takes it.
class Damage : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _GameObject;
  std::string _FX;       // impact effect, used by the shooting panel
  std::string _FXSound;  // impact sound, used by the shooting panel

  void _SetDamage(float _damageTmp);
};
