#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/BackPacks.h"

namespace bh {
class Text;
}
class valueWeapon;

// The shooting panel while a weapon is in hand: magazine text, hitscan shots
// along the view, fire interval and reload from the ammunition reserve.
class CanvasShoot : public bh::Component {
 public:
  bh::Ref<bh::Text> _countMagazin;
  float _shootCoolDown = 0;
  bool _processReload = false;
  // Key of the reserve's inventory record ("" when absent). A key, not a
  // pointer: the inventory list may grow and move its records.
  std::string _ammoItem;

  static constexpr int kTextOutOfAmmo = 28;
  static constexpr int kTextReloading = 30;
  static constexpr const char* kMissPath = "Engine/FX/Bullets/BulletMissing";

  // Desktop: the left button fires while the pointer is captured.
  void Update() override;
  void _Shoot();
  void _SetAmmoItem();
  bh::Coroutine _ReloadAmmo(float _time);
  void _SetTextMagazinCouns();
  void _SoundShoot();
  void _SoundReload();

  // The reserve record, null when absent.
  BackPacks* AmmoRecord() const;
  // The inventory key of an ammunition type's reserve ("" for unknown types).
  static std::string ReserveKey(const std::string& typeAmmo);

 private:
  valueWeapon* Weapon() const;
  bool capturedBefore_ = false;  // the pointer was captured last frame too
  void Fire(valueWeapon& w);
};
