/*
 * Turns JSON values into typed component fields, throwing FieldError when a value has the wrong
 * kind or range. The codecs here build the whole value before assigning it, so a throw leaves the
 * field as it was. References take a second step: the Ref codec in the header only queues a fix-up
 * in LoadContext, and that fix-up later calls ResolveLocalRef, so the id maps must be filled
 * before the fix-ups run.
 */
#include "platform/core/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace bh {

// Counts and logs but does not throw, so one bad reference does not stop the fix-ups after it.
void LoadContext::Error(const std::string& what) {
  ++errors;
  Log::Error(source + ": " + what);
}

// Transforms and components lead to the object that owns them. Null fails each cast and comes back
// as null.
GameObject* AsGameObject(Object* o) {
  if (auto* g = dynamic_cast<GameObject*>(o)) return g;
  if (auto* t = dynamic_cast<Transform*>(o)) return t->gameObject();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

Transform* AsTransform(Object* o) {
  GameObject* g = AsGameObject(o);
  return g ? g->transform() : nullptr;
}

// Components are tried before objects. If the component with this id does not convert through
// `as`, the search goes on to an object with the same id, so both maps may hold one id.
Object* ResolveLocalRef(LoadContext& ctx, const std::string& id, const std::function<Object*(Object*)>& as) {
  if (auto it = ctx.components.find(id); it != ctx.components.end())
    if (Object* o = as(it->second)) return o;
  if (auto it = ctx.objects.find(id); it != ctx.objects.end()) return as(it->second);
  return nullptr;
}

template <class T>
T ReadInteger(const nlohmann::json& j) {
  // The unsigned test must come first: the JSON library also reports unsigned values as integers,
  // and reading one above the int64_t maximum as signed would wrap. For unsigned char, 255 is
  // returned here, 256 drops to the final throw, and -1 takes the signed branch and fails
  // in_range.
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v <= uint64_t(std::numeric_limits<T>::max())) return static_cast<T>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<int64_t>();
    if (std::in_range<T>(v)) return static_cast<T>(v);
  } else {
    throw FieldError("expected an integer");
  }
  throw FieldError("integer " + j.dump() + " out of range");
}

template <class T>
T ReadNumber(const nlohmann::json& j) {
  if constexpr (std::is_integral_v<T>) {
    return ReadInteger<T>(j);
  } else {
    if (!j.is_number()) throw FieldError("expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<T>::max()))
      throw FieldError("number " + j.dump() + " out of range");
    return static_cast<T>(v);
  }
}

// Every integer type a field or its enum can have (char is not one: std::in_range refuses it).
#define BH_FIELD_INTEGER(T)                              \
  template T ReadInteger<T>(const nlohmann::json& j); \
  template T ReadNumber<T>(const nlohmann::json& j);
// The header only declares these templates, so a type absent from this list fails at link time.
// long and long long are distinct types even where they have the same width, hence both.
BH_FIELD_INTEGER(signed char)
BH_FIELD_INTEGER(unsigned char)
BH_FIELD_INTEGER(short)
BH_FIELD_INTEGER(unsigned short)
BH_FIELD_INTEGER(int)
BH_FIELD_INTEGER(unsigned)
BH_FIELD_INTEGER(long)
BH_FIELD_INTEGER(unsigned long)
BH_FIELD_INTEGER(long long)
BH_FIELD_INTEGER(unsigned long long)
#undef BH_FIELD_INTEGER
template float ReadNumber<float>(const nlohmann::json& j);
template double ReadNumber<double>(const nlohmann::json& j);

namespace field {
bool IsNull(const nlohmann::json& j) { return j.is_null(); }

std::size_t ListSize(const nlohmann::json& j) {
  if (!j.is_array()) throw FieldError("expected a list");
  return j.size();
}

const nlohmann::json& ListItem(const nlohmann::json& j, std::size_t i) { return j.at(i); }

// The pointer refers into j and lives no longer than it. A member whose value is JSON null is
// still found, so NumberOr throws for it instead of using its default.
const nlohmann::json* Member(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::string RefId(const nlohmann::json& j) {
  const nlohmann::json* id = Member(j, "ref");
  if (!id || !id->is_string()) throw FieldError("expected {\"ref\": id}");
  return id->get<std::string>();
}

std::string Text(const nlohmann::json& j, const char* expected) {
  if (!j.is_string()) throw FieldError(expected);
  return j.get<std::string>();
}
}  // namespace field

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, LoadContext&) {
  if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number_integer()) out = j.get<int64_t>() != 0;
  else throw FieldError("expected true or false");
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext&) {
  out = field::Text(j, "expected a text");
}

namespace {
float Num(const nlohmann::json& j) {
  if (!j.is_number()) throw FieldError("expected numbers");
  return ReadNumber<float>(j);
}
template <int N>
glm::vec<N, float> Vec(const nlohmann::json& j) {
  // The exact length also keeps j[i] in bounds below, as indexing a const JSON array past its end
  // is undefined.
  if (!j.is_array() || j.size() != N) throw FieldError("expected a list of " + std::to_string(N) + " numbers");
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = Num(j[i]);
  return v;
}
}  // namespace

void FieldCodec<vec2>::Read(const nlohmann::json& j, vec2& out, LoadContext&) { out = Vec<2>(j); }
void FieldCodec<vec3>::Read(const nlohmann::json& j, vec3& out, LoadContext&) { out = Vec<3>(j); }

void FieldCodec<vec4>::Read(const nlohmann::json& j, vec4& out, LoadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is checked before any character is read, and it tells the two forms apart: 7
    // characters leave alpha at 255, 9 put the alpha pair at offset 7. "#ff8000" gives 255, 128,
    // 0, 255, which becomes about (1, 0.5, 0, 1).
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    if (ok && s.size() == 9) ok = std::sscanf(s.c_str() + 7, "%2x", &a) == 1;
    if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    out = vec4(r, g, b, a) / 255.0f;
    return;
  }
  // Three numbers get alpha 1. List values are taken as they stand, not divided by 255 as the text
  // form is.
  if (j.is_array() && j.size() == 3) {
    out = vec4(Vec<3>(j), 1);
    return;
  }
  out = Vec<4>(j);
}

void FieldCodec<quat>::Read(const nlohmann::json& j, quat& out, LoadContext&) {
  if (j.is_object() && j.contains("quat")) {
    vec4 q = Vec<4>(j["quat"]);
    // The list has w last but this constructor takes it first. Normalizing lets rounded values in
    // a file still give a pure rotation.
    out = glm::normalize(quat(q.w, q.x, q.y, q.z));
    return;
  }
  out = EulerDeg(Vec<3>(j));
}

}  // namespace bh
