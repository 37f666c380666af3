/*
 * Runs the weapon in hand: firing, magazine display and timed reload. A click reaches _Shoot,
 * which checks reserve, magazine and fire interval before Fire spends a round and casts a ray from
 * the camera. An empty magazine starts the _ReloadAmmo coroutine, which waits and then refills
 * through _SetAmmoItem. Weapon numbers live in the player's valueWeapon and the reserve in the
 * inventory, so this panel looks both up anew on each use.
 */
#include "items/CanvasShoot.h"

#include "items/Objects.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MethodBinding.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "player/CanvasControll.h"
#include "player/Damage.h"
#include "player/FPSController.h"
#include "player/valueWeapon.h"
#include "state/EventManager.h"
#include "state/StaticS.h"

BH_COMPONENT(CanvasShoot) { r.Field("_countMagazin", &CanvasShoot::_countMagazin); }
BH_METHOD(CanvasShoot, _Shoot);

std::string CanvasShoot::ReserveKey(const std::string& typeAmmo) {
  // Turns a type such as "smgs" into the inventory key "ammo_smgs".
  for (const char* t : {"pistols", "shotguns", "smgs", "assaults"})
    if (typeAmmo == t) return std::string("ammo_") + t;
  return "";
}

valueWeapon* CanvasShoot::Weapon() const {
  FPSController* p = StaticS::_FPSController.Get();
  return p ? p->_valueWeapon.Get() : nullptr;
}

BackPacks* CanvasShoot::AmmoRecord() const { return _ammoItem.empty() ? nullptr : Objects::FindRecord(_ammoItem); }

void CanvasShoot::Update() {
  // Only a captured pointer fires: the click that closes a window or captures
  // the pointer is not a shot.
  const bh::Input& in = engine().input();
  const bool captured = !StaticS::IsMobile() && !CanvasControll::_showCursorAlways && in.cursorLocked();
  const bool fire = captured && capturedBefore_ && in.GetMouseButtonDown(0);
  // Remembered for the next frame, so a click in the very frame of capture finds false here and
  // does not fire.
  capturedBefore_ = captured;
  if (fire) _Shoot();
}

void CanvasShoot::_Shoot() {
  valueWeapon* w = Weapon();
  if (!w || IsDestroying()) return;
  BackPacks* ammo = AmmoRecord();
  // The reserve also counts the rounds in the magazine, so at 0 there is nothing left to fire or
  // reload.
  if (!ammo || ammo->_Count <= 0) {
    Objects::ShowText(kTextOutOfAmmo);
    return;
  }
  if (w->_magazinCountCurrent < 1) {
    Objects::ShowText(kTextReloading);
  } else {
    // _shootCoolDown holds the time of the last shot. With _speedShoot at 0.5, a shot at 10.0
    // blocks further ones until the clock is past 10.5.
    if (static_cast<float>(engine().time().time) - _shootCoolDown > w->_speedShoot) Fire(*w);
    _SetTextMagazinCouns();
  }
  // Checked after firing, so the shot that empties the magazine also starts the reload. The flag
  // keeps further clicks from starting a second one.
  if (!_processReload && w->_magazinCountCurrent <= 0) {
    _processReload = true;
    StartCoroutine(_ReloadAmmo(w->_timeReload));
  }
}

void CanvasShoot::Fire(valueWeapon& w) {
  _shootCoolDown = static_cast<float>(engine().time().time);
  w._magazinCountCurrent -= 1;
  // Needs an existing record with at least one round, which _Shoot has checked. Magazine and
  // reserve drop together because loading takes nothing from the reserve.
  AmmoRecord()->_Count -= 1;
  EventManager::TriggerEvent("updateBackPack");
  FPSController* p = StaticS::_FPSController.Get();
  bh::Camera* cam = p ? p->_cameraR.Get() : nullptr;
  if (cam) {
    bh::RaycastHit hit;
    if (bh::Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), bh::Physics::kInfinity,
                             hit)) {
      bh::GameObject* target = hit.gameObject();
      Damage* d = target ? target->GetComponent<Damage>() : nullptr;
      if (d) {
        const std::string fx = d->_FX, sound = d->_FXSound;  // the hit may remove the target
        d->_SetDamage(static_cast<float>(w._Damage));
        if (!fx.empty()) Objects::PlayAt(fx, hit.point);
        if (!sound.empty()) Objects::PlayAt(sound, hit.point);
      } else {
        Objects::PlayAt(kMissPath, hit.point);
      }
    }
  }
  _SoundShoot();
}

bh::Coroutine CanvasShoot::_ReloadAmmo(float _time) {
  _SoundReload();
  co_await bh::Wait(_time);
  _SetAmmoItem();
  // Cleared only after the refill; until then the magazine is empty and clicks just show the
  // reloading text.
  _processReload = false;
  _SoundReload();
}

void CanvasShoot::_SetAmmoItem() {
  valueWeapon* w = Weapon();
  if (!w) return;
  w->_magazinCountCurrent = 0;
  const std::string key = ReserveKey(w->_typeAmmo);
  // A type without an inventory record clears the key, which makes AmmoRecord return null and
  // leaves the magazine at 0.
  if (!key.empty()) _ammoItem = Objects::FindRecord(key) ? key : "";
  // Loads the smaller of reserve and magazine size: with size 12, a reserve of 50 gives 12 and a
  // reserve of 5 gives 5.
  if (const BackPacks* ammo = AmmoRecord())
    w->_magazinCountCurrent = ammo->_Count < w->_magazinCount ? ammo->_Count : w->_magazinCount;
  _SetTextMagazinCouns();
  _SoundReload();
}

void CanvasShoot::_SetTextMagazinCouns() {
  const valueWeapon* w = Weapon();
  bh::Text* t = _countMagazin.Get();
  if (w && t) t->text = std::to_string(w->_magazinCountCurrent) + "/" + std::to_string(w->_magazinCount);
}

void CanvasShoot::_SoundShoot() {
  const valueWeapon* w = Weapon();
  FPSController* p = StaticS::_FPSController.Get();
  if (w && p) Objects::PlayAt("Sounds/Standart/Weapons/" + w->_typeAmmo, p->transform()->position());
}

void CanvasShoot::_SoundReload() {
  if (FPSController* p = StaticS::_FPSController.Get())
    Objects::PlayAt("Sounds/Standart/Weapons/gun-reload", p->transform()->position());
}
