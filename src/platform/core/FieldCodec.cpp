#include "platform/core/FieldCodec.h"

#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace bh {

void LoadContext::Error(const std::string& what) {
  ++errors;
  Log::Error(source + ": " + what);
}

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

Object* ResolveLocalRef(LoadContext& ctx, const std::string& id, const std::function<Object*(Object*)>& as) {
  if (auto it = ctx.components.find(id); it != ctx.components.end())
    if (Object* o = as(it->second)) return o;
  if (auto it = ctx.objects.find(id); it != ctx.objects.end()) return as(it->second);
  return nullptr;
}

namespace {
float Num(const nlohmann::json& j) {
  if (!j.is_number()) throw FieldError("expected numbers");
  return ReadNumber<float>(j);
}
template <int N>
glm::vec<N, float> Vec(const nlohmann::json& j) {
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
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    if (ok && s.size() == 9) ok = std::sscanf(s.c_str() + 7, "%2x", &a) == 1;
    if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    out = vec4(r, g, b, a) / 255.0f;
    return;
  }
  if (j.is_array() && j.size() == 3) {
    out = vec4(Vec<3>(j), 1);
    return;
  }
  out = Vec<4>(j);
}

void FieldCodec<quat>::Read(const nlohmann::json& j, quat& out, LoadContext&) {
  if (j.is_object() && j.contains("quat")) {
    vec4 q = Vec<4>(j["quat"]);
    out = glm::normalize(quat(q.w, q.x, q.y, q.z));
    return;
  }
  out = EulerDeg(Vec<3>(j));
}

}  // namespace bh
