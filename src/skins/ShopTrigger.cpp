/*
 * Opens the shop panel when the player enters the zone and passes the zone's folder and slot flags
 * on to it. The panel comes through the scene's PrefabS, or straight from the resources when there
 * is none.
 */
#include "skins/ShopTrigger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "skins/SkinsShop.h"
#include "state/PrefabS.h"

BH_COMPONENT(ShopTrigger) {
  r.Field("_path", &ShopTrigger::_path)
      .Field("_SetupBody", &ShopTrigger::_SetupBody)
      .Field("_SetupLegs", &ShopTrigger::_SetupLegs)
      .Field("_SetupFull", &ShopTrigger::_SetupFull);
}

void ShopTrigger::OnTriggerEnter(bh::Collider& other) {
  // While _store still refers to a shop, walking in again does not open a second one.
  if (!other.gameObject()->CompareTag("Player") || _store) return;
  PrefabS* loader = PrefabS::instance.Get();
  auto prefab = loader ? loader->_Load(kShopPath) : engine().resources().Load<bh::Prefab>(kShopPath);
  bh::GameObject* panel = prefab ? engine().Instantiate(*prefab) : nullptr;
  SkinsShop* shop = panel ? panel->GetComponent<SkinsShop>() : nullptr;
  // Covers a missing template, a failed instance and a panel without the component; a panel that
  // was created is removed again.
  if (!shop) {
    bh::Log::Error(std::string("ShopTrigger: no shop at \"") + kShopPath + "\"");
    if (panel) bh::Remove(panel);
    return;
  }
  // Before the shop's Start, which reads them.
  shop->_path = _path;
  shop->_SetupBody = _SetupBody;
  shop->_SetupLegs = _SetupLegs;
  shop->_SetupFull = _SetupFull;
  _store = shop;
}
