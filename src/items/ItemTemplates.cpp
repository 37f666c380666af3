/*
 * Builds inactive item objects from their templates, so that an item's data can be read without
 * the item taking part in the game. Icon uses such a copy briefly and removes it, while
 * BuildInactive leaves its copy to the caller.
 */
#include "items/ItemTemplates.h"

#include "items/Objects.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Log.h"
#include "platform/core/SharedState.h"

BH_SHARED_STATE(ItemTemplates) { r.Field(ItemTemplates::_missingLogged); }

namespace {

void ReportMissing(const std::string& key) {
  // insert reports true only for a new key, which limits the log to one line per key.
  if (ItemTemplates::_missingLogged.insert(key).second)
    bh::Log::Error("Inventory item \"" + key + "\" has no template \"Objects/" + key + "\" with an item on it");
}

}  // namespace

Objects* ItemTemplates::BuildInactive(bh::Engine& engine, const std::string& key, bh::Transform* parent) {
  auto prefab = key.empty() ? nullptr : engine.resources().Load<bh::Prefab>("Objects/" + key);
  if (!prefab || !prefab->root.is_object()) {
    ReportMissing(key);
    return nullptr;
  }
  nlohmann::json copy = prefab->root;
  // The flag is changed in a copy of the template's JSON, so normal instances of the prefab are
  // not affected.
  copy["active"] = false;
  bh::GameObject* obj = engine.Build(copy, parent, "Objects/" + key);
  Objects* item = obj ? obj->GetComponent<Objects>() : nullptr;
  if (!item) {
    bh::Remove(obj);
    ReportMissing(key);
  }
  return item;
}

std::shared_ptr<bh::Sprite> ItemTemplates::Icon(bh::Engine& engine, const std::string& key) {
  Objects* item = BuildInactive(engine, key, nullptr);
  if (!item) return nullptr;
  // Takes shared ownership of the sprite before the item that holds it is removed.
  auto ico = item->_Ico;
  bh::Remove(item->gameObject());
  return ico;
}
