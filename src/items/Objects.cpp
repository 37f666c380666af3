/*
 * Gives world items their shared behaviour. Clicks and walk-in triggers are filtered here and end
 * in the virtual _Action, which subclasses override. Inventory methods work on the records in
 * StaticS::_BackPack, found by item key, and fire "updateBackPack" on a pick-up. The hand
 * operations keep the player's tool name, weapon stats, hand model and shooting panel in step:
 * choosing a tool removes the panel, and choosing a weapon clears the tool name.
 */
#include "items/Objects.h"

#include "items/CanvasShoot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/CanvasControll.h"
#include "player/FPSController.h"
#include "player/valueTool.h"
#include "player/valueWeapon.h"
#include "state/EventManager.h"
#include "state/PrefabS.h"
#include "state/StaticS.h"
#include "text/TranslateTex.h"

BH_COMPONENT(Objects) {
  r.Field("_Ico", &Objects::_Ico)
      .Field("_Name", &Objects::_Name)
      .Field("_Count", &Objects::_Count)
      .Field("triggerOn", &Objects::triggerOn)
      .Field("backPackUse", &Objects::backPackUse)
      .Field("boundsCenter", &Objects::boundsCenter);
}

namespace {

FPSController* Player() { return StaticS::_FPSController.Get(); }

// Destroys every child of the hand anchor: the hand holds one model at most.
void ClearHand(bh::GameObject* hand) {
  for (bh::Transform* c : hand->transform()->children()) bh::Remove(c->gameObject());
}

// A model in hand can be neither clicked nor walked into.
void DropBoxCollider(bh::GameObject* obj) {
  if (auto* box = obj->GetComponent<bh::BoxCollider>()) obj->engine().Destroy(box);
}

}  // namespace

// ---- lookups and helpers ----

BackPacks* Objects::FindRecord(const std::string& key) {
  // The result points into the inventory vector itself, so it must not be kept across a call that
  // may append a record.
  for (BackPacks& b : StaticS::_BackPack)
    if (b._NameItem == key) return &b;
  return nullptr;
}

void Objects::AddToRecord(const std::string& key, int32_t n) {
  if (BackPacks* rec = FindRecord(key)) {
    rec->_AddCount(n);
    return;
  }
  // A new record gets its units through _AddCount as well, so first and later pick-ups follow the
  // same adding rule.
  BackPacks fresh;
  fresh._NameItem = key;
  fresh._AddCount(n);
  StaticS::_BackPack.push_back(fresh);
}

bh::GameObject* Objects::ShowText(int id) {
  // Makes sure the text table is set up before it is read.
  TranslateTex::InitializationRun();
  const auto& table = TranslateTex::_TranslateTex;
  // An id outside the table gives an empty text instead of reading past its end.
  const std::string text = id >= 0 && id < static_cast<int>(table.size()) ? table[id] : std::string();
  return StaticS::_Message(text, kMessageSeconds, "");
}

void Objects::PlayAt(const std::string& path, bh::vec3 position) {
  if (PrefabS* loader = PrefabS::instance.Get()) loader->_LoadAsync(path, position);
}

CanvasShoot* Objects::CurrentPanel() {
  FPSController* p = Player();
  valueWeapon* w = p ? p->_valueWeapon.Get() : nullptr;
  // The weapon's canvas reference is not typed as a shooting panel, so the cast yields null when
  // it holds something else.
  return w ? dynamic_cast<CanvasShoot*>(w->_weaponCanvas.Get()) : nullptr;
}

bool Objects::InWorld() const {
  const bh::GameObject* obj = gameObject();
  // Removal marks an object as being destroyed before it is gone, so both the component and its
  // object are checked, along with the active state of its parents.
  return !IsDestroying() && obj && !obj->IsDestroying() && obj->activeInHierarchy();
}

bool Objects::InReach() const {
  FPSController* p = Player();
  if (!p) return false;
  bh::vec3 from = transform()->position();
  // For models whose origin lies away from their visible shape, the distance is taken from the
  // centre of the rendered bounds. Without a renderer such an item is out of reach.
  if (boundsCenter) {
    auto* r = GetComponent<bh::Renderer>();
    if (!r) return false;
    from = r->bounds().center();
  }
  // The limit itself counts: 3.0 units is in reach, 3.1 is not.
  return glm::distance(from, p->transform()->position()) <= kReach;
}

// ---- engine notifications ----

void Objects::OnMouseDown() {
  if (InWorld() && InReach()) _Action();
}

void Objects::OnTriggerEnter(bh::Collider& other) {
  // No reach test here, since touching the trigger already means the player is at the item.
  if (!triggerOn || !InWorld()) return;
  bh::GameObject* who = other.gameObject();
  if (who && who->CompareTag("Player")) _Action();
}

// ---- inventory ----

int32_t Objects::_GetCountInBackPack() {
  const BackPacks* rec = FindRecord(_Name);
  return rec ? rec->_Count : 0;
}

void Objects::_AddToBackPack() {
  // A second trigger in the same frame (walk-in and click) must not pay twice.
  if (!InWorld()) return;
  // Started before the removal, while the position is certainly valid.
  PlayAt("Sounds/Standart/item", transform()->position());
  bh::Remove(gameObject());
  // _Name and _Count are read after Remove, so this step relies on the object outliving that call.
  AddToRecord(_Name, _Count);
  EventManager::TriggerEvent("updateBackPack");
}

int32_t Objects::_ActionInBackpack() {
  BackPacks* rec = FindRecord(_Name);
  if (!rec) return 0;
  // Takes one unit and returns what is left, which the backpack window displays: 3 becomes 2. At 0
  // the record stays in the list and a notice appears, unless the previous one is still up.
  if (rec->_Count >= 1) {
    rec->_Count -= 1;
  } else if (!_MessageItemOut) {
    _MessageItemOut = ShowText(kTextItemOut);
  }
  return rec->_Count;
}

// ---- the hand ----

bh::GameObject* Objects::SpawnInHand() {
  FPSController* p = Player();
  PrefabS* loader = PrefabS::instance.Get();
  bh::GameObject* hand = p ? p->_pointWeapon.Get() : nullptr;
  if (!hand || !loader) return nullptr;
  // The old model goes before the new one is loaded, so a missing template leaves the hand empty.
  ClearHand(hand);
  auto prefab = loader->_Load("Objects/" + _Name);
  if (!prefab) return nullptr;
  bh::GameObject* inst = engine().Instantiate(*prefab);
  if (!inst) return nullptr;
  // The copy in hand is a model only: its item behaviour stays out of play.
  for (Objects* o : inst->GetComponents<Objects>()) o->SetEnabled(false);
  DropBoxCollider(inst);
  inst->transform()->SetParent(hand->transform(), false);
  // Drops the template's own root position, so the model sits exactly on the hand anchor.
  inst->transform()->SetLocalPosition(bh::vec3(0));
  return inst;
}

void Objects::_SetTool() {
  _destroyShootObject();
  FPSController* p = Player();
  if (!p) return;
  SpawnInHand();
  // This name is what locks and breakable blocks compare with. It is set even when no model could
  // be spawned.
  if (valueTool* t = p->_valueTool.Get()) t->_name = _Name;
}

void Objects::_SetWeapon() {
  // Clearing the tool name first stops the previous tool from still working on blocks and locks
  // while a weapon is held.
  _destroyToolObject();
  FPSController* p = Player();
  valueWeapon* w = p ? p->_valueWeapon.Get() : nullptr;
  if (!w) return;
  bh::GameObject* inst = SpawnInHand();
  // The stats are read from the spawned model, so the weapon's template must carry a Weapons
  // component.
  const Weapons* stats = inst ? inst->GetComponent<Weapons>() : nullptr;
  if (!stats) {
    bh::Log::Error("Objects: \"Objects/" + _Name + "\" has no Weapons record");
    return;
  }
  w->CopyStatsFrom(*stats);
  w->_weapon = inst;
}

void Objects::_createShootCanvas() {
  FPSController* p = Player();
  valueWeapon* w = p ? p->_valueWeapon.Get() : nullptr;
  if (!w) return;
  // An existing panel is reused, which avoids a second one when switching from weapon to weapon.
  CanvasShoot* panel = CurrentPanel();
  if (!panel) {
    PrefabS* loader = PrefabS::instance.Get();
    auto prefab = loader ? loader->_Load("UI/PanelShoot") : nullptr;
    bh::GameObject* inst = prefab ? engine().Instantiate(*prefab) : nullptr;
    panel = inst ? inst->GetComponent<CanvasShoot>() : nullptr;
    if (!panel) return;
    // Stored on the weapon so that CurrentPanel finds this panel later, for reuse or removal.
    w->_weaponCanvas = panel;
    if (CanvasControll* controls = CanvasControll::instance.Get())
      inst->transform()->SetParent(controls->transform(), false);
  }
  // Also needed for a reused panel: it picks the ammunition and fills the magazine from the
  // current stats, so _SetWeapon has to come before this method.
  panel->_SetAmmoItem();
}

void Objects::_destroyShootObject() {
  if (CanvasShoot* panel = CurrentPanel()) bh::Remove(panel->gameObject());
}

void Objects::_destroyToolObject() {
  FPSController* p = Player();
  valueTool* t = p ? p->_valueTool.Get() : nullptr;
  // An empty name means that no tool is in hand.
  if (t && !t->_name.empty()) t->_name = "";
}
