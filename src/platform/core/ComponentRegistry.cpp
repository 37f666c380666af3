/*
 * Keeps two process-wide tables: content name to factory and field setters, and C++ type to that
 * name. Registration fills both. A base class is stored only as a type, so a field lookup goes
 * back through both tables at each step up the class chain.
 */
#include "platform/core/ComponentRegistry.h"

namespace bh {

// A function-local static is built on first use, so registrations run by static initializers in
// other source files find the map ready whatever their order.
std::map<std::string, ComponentRegistry::TypeInfo>& ComponentRegistry::Types() {
  static std::map<std::string, TypeInfo> types;
  return types;
}

std::map<std::type_index, std::string>& ComponentRegistry::Names() {
  static std::map<std::type_index, std::string> names;
  return names;
}

ComponentRegistry::TypeInfo& ComponentRegistry::Add(const std::string& name, const std::type_info& type,
                                                    std::function<std::unique_ptr<Component>()> create) {
  // Registering a name again replaces create but keeps the fields and baseType already there.
  // References to map entries stay valid as more names are added, which Builder relies on.
  TypeInfo& info = Types()[name];
  info.name = name;
  info.create = std::move(create);
  Names()[std::type_index(type)] = name;
  return info;
}

void ComponentRegistry::TypeInfo::AddField(const std::string& field, FieldSetter set) {
  fields[field] = std::move(set);
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

const std::string& ComponentRegistry::NameOf(const std::type_info& t) {
  static const std::string empty;
  auto it = Names().find(std::type_index(t));
  return it == Names().end() ? empty : it->second;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::TypeInfo::Base() const {
  if (!baseType) return nullptr;
  auto it = Names().find(*baseType);
  return it == Names().end() ? nullptr : Find(it->second);
}

const ComponentRegistry::FieldSetter* ComponentRegistry::TypeInfo::FindField(const std::string& f) const {
  // Class chains are short; the bound only guards against a broken registration.
  int depth = 0;
  // The search starts at the type itself, so its own field hides a base field of the same name.
  for (const TypeInfo* t = this; t && depth < 32; t = t->Base(), ++depth) {
    auto it = t->fields.find(f);
    if (it != t->fields.end()) return &it->second;
  }
  return nullptr;
}

}  // namespace bh
