/*
 * Runs the attack button and its cooldown. _Click spawns the attack at the player and sets
 * _TimerLeftAction; Update counts it down and shows either the number or the icon. A timer below
 * zero means the panel is idle.
 */
#include "flow/AttackBots.h"

#include <cmath>

#include "flow/MonsterPanel.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "player/FPSController.h"
#include "player/PlayerUpgrades.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"

BH_COMPONENT(AttackBots) { r.Field("_Text", &AttackBots::_Text).Field("_Icon", &AttackBots::_Icon); }
BH_METHOD(AttackBots, _Click);

// For example, 2.5 gives "2" and 3.5 gives "4".
std::string AttackBots::CooldownText(float seconds) {
  // nearbyint follows the default rounding mode, which sends halves to even.
  return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

void AttackBots::Start() {
  MonsterPanel::AttachToCanvas(*this);
  if (bh::Text* t = _Text.Get()) t->text = "";
}

void AttackBots::Update() {
  if (engine().input().GetKeyDown(bh::Key::R)) _Click();
  // The timer begins at 0, so the first frame still passes, takes it below zero and shows the
  // icon; idle frames after that stop here.
  if (_TimerLeftAction < 0) return;
  _TimerLeftAction -= engine().time().deltaTime;
  bh::Text* t = _Text.Get();
  if (!t) return;
  t->text = _TimerLeftAction < 0 ? "" : CooldownText(_TimerLeftAction);
  if (bh::GameObject* icon = _Icon.Get()) icon->SetActive(t->text.empty());
}

void AttackBots::_Click() {
  if (_TimerLeftAction > 0) return;
  FPSController* player = StaticS::_FPSController.Get();
  if (!player) return;
  const PlayerUpgrades* upgrades = player->_PlayerUpgrades.Get();
  _TimerLeftAction = upgrades ? upgrades->_GetCoolDown() : kFallbackCoolDown;
  const bh::Transform* at = player->transform();
  if (PrefabS* prefabs = PrefabS::instance.Get()) prefabs->_LoadAsync(kAttackPath, at->position(), at->rotation());
  bh::GameObject* sound = _Sound.Get();
  // The attack has already been thrown; only a second punch sound is held back while the earlier
  // one still exists.
  if (sound && !sound->IsDestroying()) return;
  _Sound = nullptr;
  if (PrefabS* prefabs = PrefabS::instance.Get())
    if (auto prefab = prefabs->_Load(kPunchPath)) _Sound = engine().Instantiate(*prefab, at->position(), bh::quat(1, 0, 0, 0));
}
