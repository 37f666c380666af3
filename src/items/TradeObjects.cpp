/*
 * Builds a stand's display after a short wait and handles its sales. Start runs _LoadItem, which
 * places the copy and then the price label, both as children of the stand. A click within kReach
 * goes to _Action, which checks ownership first and coins second, then moves coins and units
 * through StaticS and the backpack record.
 */
#include "items/TradeObjects.h"

#include <algorithm>

#include "items/text3Dprice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/TextMesh.h"
#include "player/FPSController.h"
#include "state/EventManager.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"

BH_COMPONENT(TradeObjects) {
  r.Inherit<Objects>()
      .Field("_Price", &TradeObjects::_Price)
      .Field("_nameObject", &TradeObjects::_nameObject)
      .Field("_oneCopy", &TradeObjects::_oneCopy);
}

void TradeObjects::Start() { StartCoroutine(_LoadItem()); }

bh::Coroutine TradeObjects::_LoadItem() {
  co_await bh::Wait(kShowAfter);
  ShowCopy();
  ShowPrice();
}

void TradeObjects::ShowCopy() {
  PrefabS* loader = PrefabS::instance.Get();
  auto prefab = loader ? loader->_Load("Objects/" + _nameObject) : nullptr;
  if (!prefab) return;
  // The quaternion 1, 0, 0, 0 has w first and means no rotation, so the copy is created unturned
  // whatever the stand's heading.
  bh::GameObject* copy = engine().Instantiate(*prefab, transform()->position(), bh::quat(1, 0, 0, 0));
  if (!copy) return;
  copy->transform()->SetParent(transform(), true);
  // The copy is for show: it can be neither used nor walked into.
  for (Objects* o : copy->GetComponents<Objects>()) engine().Destroy(o);
  if (auto* box = copy->GetComponent<bh::BoxCollider>()) engine().Destroy(box);
}

void TradeObjects::ShowPrice() {
  PrefabS* loader = PrefabS::instance.Get();
  auto prefab = loader ? loader->_Load("UI3D/text3Dprice") : nullptr;
  bh::GameObject* label = prefab ? engine().Instantiate(*prefab) : nullptr;
  if (!label) return;
  label->transform()->SetParent(transform(), false);
  label->transform()->SetLocalPosition(bh::vec3(0, 1, 0));
  auto* price = label->GetComponent<text3Dprice>();
  // A label without text3Dprice or its TextMesh stays up with the text of its template.
  if (bh::TextMesh* t = price ? price->_LabelText.Get() : nullptr) t->text = std::to_string(_Price);
}

void TradeObjects::OnMouseDown() {
  FPSController* p = StaticS::_FPSController.Get();
  if (!p || !InWorld()) return;
  if (glm::distance(transform()->position(), p->transform()->position()) <= kReach) _Action();
}

void TradeObjects::_Action() {
  const BackPacks* rec = FindRecord(_nameObject);
  // Ownership is tested before the price, so a player who has the single copy is told so even when
  // short of coins.
  if (rec && _oneCopy && rec->_Count >= 1) {
    _message = ShowText(kTextOwned);
    return;
  }
  // A negative price in content must not pay the player.
  const int32_t price = std::max<int32_t>(0, _Price);
  // A price of 5 with exactly 5 coins sells and leaves 0; a price of -3 counts as 0 and sells for
  // nothing.
  if (StaticS::_Money >= price) {
    StaticS::_AddMoney(-price);
    EventManager::TriggerEvent("changeMoney");
    PlayAt("Sounds/Standart/coin", transform()->position());
    // The record changes before "updateBackPack" goes out, because listeners read the counts while
    // handling it.
    AddToRecord(_nameObject, _Count);
    EventManager::TriggerEvent("updateBackPack");
    return;
  }
  // Repeated clicks do not stack this text: a new one waits until _message no longer refers to an
  // earlier one.
  if (!_message) _message = ShowText(kTextNoCoins);
}
