/*
 * Keeps a process-wide table from method names to a finder and a caller, and turns content JSON
 * into bindings that can be invoked later. Reading a binding looks the method up at once but
 * leaves the target to a fixup, because the object it refers to may not be built yet. Invoke does
 * nothing unless both are set, and makes the call under Log::Guarded.
 */
#include "platform/core/MethodBinding.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace bh {

std::map<std::string, MethodRegistry::Method>& MethodRegistry::Methods() {
  // Built on first use, because BH_METHOD registers from static initialisers in other source
  // files, whose order is not fixed.
  static std::map<std::string, Method> methods;
  return methods;
}

void MethodRegistry::Add(const std::string& name, std::function<Component*(Object*)> find,
                         std::function<void(Component&, const nlohmann::json&)> call) {
  Methods()[name] = Method{name, std::move(find), std::move(call)};
}

const MethodRegistry::Method* MethodRegistry::Find(const std::string& name) {
  auto it = Methods().find(name);
  // Bindings keep this pointer; it stays valid as the table grows because std::map never moves its
  // nodes.
  return it == Methods().end() ? nullptr : &it->second;
}

template <class A>
A MethodRegistry::MethodArg(const nlohmann::json& j) {
  return j.get<A>();
}
// The template body exists only in this file, so a bound method with another parameter type needs
// its own line here to link.
template int MethodRegistry::MethodArg<int>(const nlohmann::json&);
template float MethodRegistry::MethodArg<float>(const nlohmann::json&);
template bool MethodRegistry::MethodArg<bool>(const nlohmann::json&);
template std::string MethodRegistry::MethodArg<std::string>(const nlohmann::json&);

void MethodBinding::SetArg(int value) { arg = std::make_shared<const nlohmann::json>(value); }

void MethodBinding::Invoke() const {
  Component* c = target.Get();
  if (!c || !method) return;
  static const nlohmann::json none;
  Log::Guarded([&] { return c->name() + "/" + methodName; }, [&] { method->call(*c, arg ? *arg : none); });
}

void FieldCodec<MethodBinding>::Read(const nlohmann::json& j, MethodBinding& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    throw FieldError("expected {\"target\": {\"ref\": id}, \"method\": name}");
  out.methodName = j["method"].get<std::string>();
  out.method = MethodRegistry::Find(out.methodName);
  if (!out.method) throw FieldError("unknown method \"" + out.methodName + "\"");
  auto a = j.find("arg");
  // A missing and a null argument both end as an empty pointer; Invoke then passes a JSON null,
  // which a one-parameter method receives as Arg{}.
  out.arg = a == j.end() || a->is_null() ? nullptr : std::make_shared<const nlohmann::json>(*a);
  const auto& t = j.value("target", nlohmann::json());
  if (!t.is_object() || !t.contains("ref") || !t["ref"].is_string()) throw FieldError("binding without a target");
  std::string id = t["ref"].get<std::string>();
  MethodBinding* b = &out;
  // Captures the address of the binding and of the context, so both must stay where they are until
  // the fixups have run.
  ctx.fixups.push_back([b, id, &ctx] {
    Object* o = ResolveLocalRef(ctx, id, b->method->find);
    if (!o) ctx.Error("binding target \"" + id + "\" has no " + b->methodName);
    b->target.Reset(static_cast<Component*>(o));
  });
}

}  // namespace bh
