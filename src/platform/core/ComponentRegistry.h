#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.h"

namespace bh {

class Component;

// Maps content type names to component factories and their fields.
class ComponentRegistry {
 public:
  using FieldSetter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
  struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldSetter> fields;
    // A registered base class whose fields this type has too; resolved on use,
    // since the base may register after the derived type.
    std::optional<std::type_index> baseType;
    const TypeInfo* Base() const;
    const FieldSetter* FindField(const std::string& field) const;
    void AddField(const std::string& field, FieldSetter set);
  };

  template <class T>
  class Builder {
   public:
    explicit Builder(TypeInfo& info) : info_(info) {}
    template <class F, class C>
    Builder& Field(const std::string& name, F C::*member) {
      info_.AddField(name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
      });
      return *this;
    }
    // The fields of base class B: a registered base is looked up on use; an
    // abstract one adds its fields here through its static RegisterFields(r).
    template <class B>
    Builder& Inherit() {
      static_assert(std::is_base_of_v<B, T>);
      if constexpr (requires(Builder<T>& r) { B::RegisterFields(r); }) B::RegisterFields(*this);
      else info_.baseType.emplace(typeid(B));
      return *this;
    }

   private:
    TypeInfo& info_;
  };

  template <class T>
  static Builder<T> Register(const std::string& name) {
    return Builder<T>(Add(name, typeid(T), [] { return std::unique_ptr<Component>(NewComponent<T>()); }));
  }
  static const TypeInfo* Find(const std::string& name);
  // Out of line, so a registration compiles little more than its field list.
  static TypeInfo& Add(const std::string& name, const std::type_info& type,
                       std::function<std::unique_ptr<Component>()> create);
  static const std::string& NameOf(const std::type_info& t);

 private:
  static std::map<std::string, TypeInfo>& Types();
  static std::map<std::type_index, std::string>& Names();
};

// Registers a component type and its content fields at start-up:
//   BH_COMPONENT(Door) { r.Field("_Open", &Door::_Open); }
#define BH_COMPONENT_NAMED(Type, Name)                                              \
  static void bh_register_##Type(::bh::ComponentRegistry::Builder<Type>& r);        \
  static const bool bh_registered_##Type = [] {                                     \
    auto b = ::bh::ComponentRegistry::Register<Type>(Name);                         \
    bh_register_##Type(b);                                                          \
    return true;                                                                    \
  }();                                                                              \
  static void bh_register_##Type([[maybe_unused]] ::bh::ComponentRegistry::Builder<Type>& r)
#define BH_COMPONENT(Type) BH_COMPONENT_NAMED(Type, #Type)

}  // namespace bh
