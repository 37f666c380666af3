#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace bh {

class Component;
class Engine;
class GameObject;
class Transform;

// State of one scene or template being built: local ids and the reference
// fix-ups that run once every object of the file exists.
struct LoadContext {
  Engine* engine = nullptr;
  Resources* resources = nullptr;
  std::string source;  // file, for messages
  std::map<std::string, GameObject*> objects;
  std::map<std::string, Component*> components;
  std::vector<std::function<void()>> fixups;
  int errors = 0;
  void Error(const std::string& what);
};

// Reads a JSON value into a field. Specialise for new field types; a wrong
// value throws FieldError, which the loader logs and skips.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An integer field: a whole JSON number that fits T (1e30 or 2.5 are refused).
// Defined for every standard integer type in FieldCodec.cpp, so that no file
// registering a component compiles the JSON library's number and text code.
template <class T>
T ReadInteger(const nlohmann::json& j);

// A number field of type T: integers as above, floating point within T's range
// (beyond it the conversion is undefined, not just inexact).
template <class T>
T ReadNumber(const nlohmann::json& j);

// The few JSON questions the field templates ask, answered out of line.
namespace field {
bool IsNull(const nlohmann::json& j);
// The number of items of a list; FieldError when j is not one.
std::size_t ListSize(const nlohmann::json& j);
const nlohmann::json& ListItem(const nlohmann::json& j, std::size_t i);
// j[key], or null when j has no such member.
const nlohmann::json* Member(const nlohmann::json& j, const char* key);
// The id of {"ref": id}; FieldError for anything else.
std::string RefId(const nlohmann::json& j);
// A text value; FieldError naming what was expected otherwise.
std::string Text(const nlohmann::json& j, const char* expected);
}  // namespace field

// j[key] as a T when present, else def.
template <class T>
T NumberOr(const nlohmann::json& j, const char* key, T def) {
  const nlohmann::json* v = field::Member(j, key);
  return v ? ReadNumber<T>(*v) : def;
}

template <class T, class Enable = void>
struct FieldCodec {
  static void Read(const nlohmann::json& j, T& out, LoadContext&) {
    if constexpr (std::is_enum_v<T>) {
      out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j));
    } else {
      static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
    }
  }
};

template <> struct FieldCodec<bool> { static void Read(const nlohmann::json& j, bool& out, LoadContext&); };

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext&) { out = ReadNumber<T>(j); }
};

template <> struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, LoadContext&);
};

// vec2/vec3 from [x, y(, z)]; vec4 also from "#rrggbb" or "#rrggbbaa" (colours).
template <> struct FieldCodec<vec2> { static void Read(const nlohmann::json& j, vec2& out, LoadContext&); };
template <> struct FieldCodec<vec3> { static void Read(const nlohmann::json& j, vec3& out, LoadContext&); };
template <> struct FieldCodec<vec4> { static void Read(const nlohmann::json& j, vec4& out, LoadContext&); };
// Euler degrees [x, y, z], or {"quat": [x, y, z, w]}.
template <> struct FieldCodec<quat> { static void Read(const nlohmann::json& j, quat& out, LoadContext&); };

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    const std::size_t n = field::ListSize(j);
    out.clear();
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) FieldCodec<T>::Read(field::ListItem(j, i), out[i], ctx);
  }
};

// Finds what a local id names, as T (object, transform or a component type).
Object* ResolveLocalRef(LoadContext& ctx, const std::string& id, const std::function<Object*(Object*)>& as);
GameObject* AsGameObject(Object* o);
Transform* AsTransform(Object* o);

// References inside the file: {"ref": "localId"} or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    if (field::IsNull(j)) { out.Reset(); return; }
    std::string id = field::RefId(j);
    Ref<T>* target = &out;
    ctx.fixups.push_back([target, id, &ctx] {
      Object* o = ResolveLocalRef(ctx, id, [](Object* x) -> Object* {
        if constexpr (std::is_same_v<T, GameObject>) return AsGameObject(x);
        else if constexpr (std::is_same_v<T, Transform>) return AsTransform(x);
        else {
          if (auto* c = dynamic_cast<T*>(x)) return c;
          if (auto* g = AsGameObject(x)) return g->template GetComponent<T>();
          return nullptr;
        }
      });
      if (!o) ctx.Error("reference \"" + id + "\" does not name a matching object");
      target->Reset(static_cast<T*>(o));
    });
  }
};

// Resources by path: "Sounds/Standart/click".
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (field::IsNull(j)) { out.reset(); return; }
    out = ctx.resources->Load<T>(field::Text(j, "expected a resource path"));
  }
};

}  // namespace bh
