/*
 * Derives a camera's view and projection matrices from its transform and fields, and converts
 * between world and screen points with them. Sizes build on each other: the target gives the
 * viewport, the viewport gives the aspect ratio, and that feeds the projection. Matrices are
 * computed anew on each call, so a moved camera needs no update step.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderTexture.h"

namespace bh {

// "color" / "depth" / "nothing" in content; numbers also work.
template <> struct FieldCodec<Camera::Clear> {
  static void Read(const nlohmann::json& j, Camera::Clear& out, LoadContext&) {
    // Integers outside the enum are clamped: 7 reads as Nothing, -1 as Color.
    if (j.is_number_integer()) out = Camera::Clear(std::clamp(ReadInteger<int>(j), 0, 2));
    else if (j == "color") out = Camera::Clear::Color;
    else if (j == "depth") out = Camera::Clear::Depth;
    else if (j == "nothing") out = Camera::Clear::Nothing;
    else throw FieldError("expected \"color\", \"depth\" or \"nothing\"");
  }
};

BH_COMPONENT(Camera) {
  r.Field("depth", &Camera::depth)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
}

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // Remembered as the fallback while the search for a tagged camera goes on.
  Camera* first = nullptr;
  for (Camera* c : e->FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

vec2 Camera::targetSize() const {
  if (targetTexture) return vec2(targetTexture->width, targetTexture->height);
  return engine().screenSize();
}

vec2 Camera::pixelSize() const { return targetSize() * vec2(rect.z, rect.w); }

float Camera::aspect() const {
  vec2 s = pixelSize();
  // A viewport without height would divide by zero, so it counts as square.
  return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform* t = transform();
  // Scale is left out on purpose of the matrix: a scaled object must not stretch the view.
  glm::mat4 world = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
  float n = std::max(1e-4f, nearClipPlane);
  // Keeps far beyond near, or the projection would divide by zero: near 0.3 with far 0.1 gives far
  // 0.3003.
  float f = std::max(n * 1.001f, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, n, f);
}

Ray Camera::ScreenPointToRay(vec2 px) const {
  vec2 size = pixelSize();
  vec2 origin = targetSize() * vec2(rect.x, rect.y);
  // For a viewport on the right half of a 1280x720 target, pixel (960, 360) less origin (640, 0),
  // over (640, 720), is (0.5, 0.5), which maps to the centre (0, 0).
  vec2 ndc = size.x > 0 && size.y > 0 ? (px - origin) / size * 2.0f - 1.0f : vec2(0);
  glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  vec4 nearP = inv * vec4(ndc, -1, 1);
  vec4 farP = inv * vec4(ndc, 1, 1);
  // The ray starts on the near plane, not at the camera.
  vec3 a = vec3(nearP) / nearP.w, b = vec3(farP) / farP.w;
  return Ray{a, glm::normalize(b - a)};
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
  vec4 view = viewMatrix() * vec4(world, 1);
  vec4 clip = projectionMatrix() * view;
  // A point level with the camera has no projection; it gets the viewport's centre.
  vec2 ndc = std::abs(clip.w) > 1e-6f ? vec2(clip) / clip.w : vec2(0);
  vec2 px = (ndc * 0.5f + 0.5f) * pixelSize() + targetSize() * vec2(rect.x, rect.y);
  return vec3(px, view.z);
}

}  // namespace bh
