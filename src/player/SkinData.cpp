/*
 * Reads a skin's stats straight from its template's component list, without building the object.
 * Field values go through the same registered setters that BH_COMPONENT declares, so a field added
 * there is read here too. PlayerUpgrades treats a null result as no usable skin.
 */
#include "player/SkinData.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"

BH_COMPONENT(SkinData) {
  r.Field("nameSkin", &SkinData::nameSkin)
      .Field("description", &SkinData::description)
      .Field("lifes", &SkinData::lifes)
      .Field("speed", &SkinData::speed)
      .Field("power", &SkinData::power)
      .Field("coolDown", &SkinData::coolDown)
      .Field("jumpHeight", &SkinData::jumpHeight)
      .Field("moneyToUnlock", &SkinData::moneyToUnlock)
      .Field("stateUnlock", &SkinData::stateUnlock);
}

namespace {

// A new numeric field must be added to this list as well, or negative values will pass.
bool IsNumberField(const std::string& name) {
  for (const char* n : {"lifes", "speed", "power", "coolDown", "jumpHeight", "moneyToUnlock"})
    if (name == n) return true;
  return false;
}

}  // namespace

std::unique_ptr<SkinData> SkinData::Load(bh::Resources& resources, const std::string& path) {
  auto prefab = resources.Load<bh::Prefab>(path);
  if (!prefab || !prefab->root.contains("components")) return nullptr;
  const auto* info = bh::ComponentRegistry::Find("SkinData");
  for (const auto& c : prefab->root["components"]) {
    // The first SkinData entry decides the result; later ones are not looked at.
    if (c.value("type", "") != "SkinData") continue;
    auto record = std::make_unique<SkinData>();
    bh::LoadContext ctx;
    ctx.resources = &resources;
    ctx.source = path;
    // A record without fields is still valid and keeps the zero defaults.
    if (!c.contains("fields") || !c["fields"].is_object()) return record;
    for (const auto& [name, value] : c["fields"].items()) {
      const auto* setter = info ? info->FindField(name) : nullptr;
      // Names that are not registered are skipped, whatever their value.
      if (!setter) continue;
      // A price or stat that is not a number, or is negative, makes the whole record unusable.
      if (IsNumberField(name) && (!value.is_number() || value.get<double>() < 0)) {
        bh::Log::Error(path + ": SkinData." + name + " = " + value.dump() + " is refused (not a number, or negative)");
        return nullptr;
      }
      // Covers the other fields, where a setter may throw on a value of the wrong type.
      try {
        (*setter)(*record, value, ctx);
      } catch (const std::exception& e) {
        bh::Log::Error(path + ": SkinData." + name + ": " + e.what());
        return nullptr;
      }
    }
    return record;
  }
  return nullptr;
}
