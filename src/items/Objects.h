#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "player/IUsable.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "state/BackPacks.h"

namespace bh {
class Collider;
}
class CanvasShoot;

// Base of every world item: reach test and walk-in trigger, pick-up into the
// inventory, use from the backpack and the five hand operations.
class Objects : public bh::Component, public IUsable {
 public:
  std::shared_ptr<bh::Sprite> _Ico;
  std::string _Name;
  int32_t _Count = 0;
  bool triggerOn = false;
  bool backPackUse = false;
  bool boundsCenter = false;
  bh::Ref<bh::GameObject> _MessageItemOut;

  static constexpr float kReach = 3.0f;
  static constexpr float kMessageSeconds = 2.0f;
  static constexpr int kTextItemOut = 21;

  virtual void _Action() {}
  virtual int32_t _ActionInBackpack();
  virtual int32_t _GetCountInBackPack();
  virtual void _AddToBackPack();
  virtual void _SetTool();
  virtual void _SetWeapon();
  virtual void _createShootCanvas();
  virtual void _destroyShootObject();
  virtual void _destroyToolObject();

  void OnMouseDown() override;
  void OnTriggerEnter(bh::Collider& other) override;

  // The first inventory record of a key; null when there is none.
  static BackPacks* FindRecord(const std::string& key);
  // Adds n units to the key's record, appending one when there is none.
  static void AddToRecord(const std::string& key, int32_t n);
  // A timed popup with entry `id` of the main text table.
  static bh::GameObject* ShowText(int id);
  // Starts a sound or effect template at a position (nothing without a loader).
  static void PlayAt(const std::string& path, bh::vec3 position);
  // The shooting panel in the player's hand, null when none.
  static CanvasShoot* CurrentPanel();

  // Still in the world: not picked up, removed or switched off this frame.
  bool InWorld() const;
  // The click's reach test (3.0 units from the player).
  bool InReach() const;

 protected:
  // Puts an instance of this item's template in the hand; null without one.
  bh::GameObject* SpawnInHand();
};
