#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

// The attack panel: the button (and R) throws the attack object, then a
// cooldown counts down on the button.
class AttackBots : public bh::Component {
 public:
  bh::Ref<bh::GameObject> _Sound;
  bh::Ref<bh::Text> _Text;
  // The button's picture, put away while the countdown shows in its place.
  bh::Ref<bh::GameObject> _Icon;
  float _TimerLeftAction = 0;

  static constexpr const char* kAttackPath = "_ImMonsterZarvoFriends/CubeAttack";
  static constexpr const char* kPunchPath = "Sounds/Standart/punch";
  static constexpr float kFallbackCoolDown = 4;  // a player without upgrades

  // The cooldown as shown: nearest whole number, halves to even.
  static std::string CooldownText(float seconds);

  void Start() override;
  void Update() override;
  void _Click();
};
