/*
 * Resolves a hit on a breakable block. The tool name in the player's hand must match the block's
 * own, otherwise only a hint appears. A valid hit turns the player's power into whole damage
 * points, shows them as floating text, hides the damage stages that were passed and removes the
 * block at zero life.
 */
#include "items/BreakableBlock.h"

#include <cmath>

#include "items/text3Ddamage.h"
#include "platform/core/Engine.h"
#include "player/FPSController.h"
#include "player/PlayerUpgrades.h"
#include "player/valueTool.h"
#include "state/PrefabS.h"
#include "state/Saturating.h"
#include "state/StaticS.h"

BreakableBlock::BreakableBlock(std::string tool, int textWithout, int32_t lifes)
    : _Lifes(lifes), tool_(std::move(tool)), textWithout_(textWithout) {}

namespace {

// The player's power as whole damage points, kept inside int32.
int32_t PowerDamage(FPSController* p) {
  PlayerUpgrades* up = p ? p->_PlayerUpgrades.Get() : nullptr;
  const double power = up ? std::trunc(static_cast<double>(up->_GetPower())) : 0.0;
  // Written as a negation so that NaN also gives 0. The result lies between 0 and INT32_MAX, so
  // the caller can negate it without overflow.
  if (!(power > 0)) return 0;
  return power >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(power);
}

}  // namespace

void BreakableBlock::_Action() {
  if (!InWorld()) return;
  FPSController* p = StaticS::_FPSController.Get();
  const valueTool* t = p ? p->_valueTool.Get() : nullptr;
  if (!t || t->_name != tool_) {
    ShowText(textWithout_);
    return;
  }
  _damage = PowerDamage(p);
  _Lifes = Saturating::Add(_Lifes, -_damage);
  _textDamage("-" + std::to_string(_damage));
  if (_Lifes < kFirstStage) HideStage(0);
  // One strong hit can pass both limits: 100 lifes minus 80 leaves 20, which hides both stages at
  // once.
  if (_Lifes < kFirstStage && _Lifes < kSecondStage) HideStage(1);
  if (_Lifes <= 0) {
    bh::Remove(gameObject());
    return;
  }
  PlayAt("Sounds/Standart/punch", transform()->position());
}

void BreakableBlock::HideStage(size_t i) {
  // Blocks with fewer stages, or none, simply skip the missing ones.
  if (i < _stages.size())
    if (bh::GameObject* s = _stages[i].Get()) s->SetActive(false);
}

void BreakableBlock::_textDamage(const std::string& _text) {
  PrefabS* loader = PrefabS::instance.Get();
  auto prefab = loader ? loader->_Load("UI3D/text3Ddamage") : nullptr;
  bh::GameObject* inst = prefab ? engine().Instantiate(*prefab, transform()->position()) : nullptr;
  if (auto* label = inst ? inst->GetComponent<text3Ddamage>() : nullptr) label->SetText(_text);
}
