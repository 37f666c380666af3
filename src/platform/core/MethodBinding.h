#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace bh {

class Component;
class GameObject;

// Named methods that content may bind to (button presses): "CanvasReward._ShowAD".
class MethodRegistry {
 public:
  struct Method {
    std::string name;
    // Finds the component the method belongs to on an object (or null).
    std::function<Component*(Object*)> find;
    // Calls it with the binding's argument (null when none).
    std::function<void(Component&, const nlohmann::json&)> call;
  };

  template <class C>
  static void Register(const std::string& name, void (C::*m)()) {
    Add(name, Finder<C>(), [m](Component& c, const nlohmann::json&) { (static_cast<C&>(c).*m)(); });
  }
  template <class C, class A>
  static void Register(const std::string& name, void (C::*m)(A)) {
    using Arg = std::remove_cvref_t<A>;
    Add(name, Finder<C>(), [m](Component& c, const nlohmann::json& j) {
      (static_cast<C&>(c).*m)(field::IsNull(j) ? Arg{} : MethodArg<Arg>(j));
    });
  }
  static const Method* Find(const std::string& name);
  // A binding's argument as the method's parameter type: int, float, bool or
  // text (out of line, in MethodBinding.cpp).
  template <class A>
  static A MethodArg(const nlohmann::json& j);

 private:
  template <class C>
  static std::function<Component*(Object*)> Finder() {
    return [](Object* o) -> Component* {
      if (auto* c = dynamic_cast<C*>(o)) return c;
      if (auto* g = AsGameObject(o)) return g->template GetComponent<C>();
      return nullptr;
    };
  }
  static void Add(const std::string& name, std::function<Component*(Object*)> find,
                  std::function<void(Component&, const nlohmann::json&)> call);
  static std::map<std::string, Method>& Methods();
};

// A content-wired call: {"target": {"ref": id}, "method": "Type.name", "arg": value}.
struct MethodBinding {
  Ref<Component> target;
  const MethodRegistry::Method* method = nullptr;
  std::shared_ptr<const nlohmann::json> arg;  // null: none
  std::string methodName;
  void SetArg(int value);
  // Calls the method; nothing when the target is gone. Exceptions are logged.
  void Invoke() const;
};

template <> struct FieldCodec<MethodBinding> {
  static void Read(const nlohmann::json& j, MethodBinding& out, LoadContext& ctx);
};

// Registers a method for content bindings:  BH_METHOD(CanvasReward, _ShowAD);
#define BH_METHOD(Type, Method)                                                       \
  static const bool bh_method_##Type##_##Method = [] {                                \
    ::bh::MethodRegistry::Register<Type>(#Type "." #Method, &Type::Method);           \
    return true;                                                                      \
  }()

}  // namespace bh
