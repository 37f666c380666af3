#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace bh {

class RenderTexture;

// A view into the scene. Cameras draw in ascending depth; each clears its
// target first (colour and depth, depth only, or nothing).
class Camera : public Component {
 public:
  enum class Clear { Color = 0, Depth = 1, Nothing = 2 };

  // Content fields.
  float depth = 0;
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Clear clearFlags = Clear::Color;
  vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int cullingMask = ~0;            // layers drawn
  vec4 rect{0, 0, 1, 1};           // viewport: x, y, width, height as parts of the target
  std::shared_ptr<RenderTexture> targetTexture;  // null: the window

  // Called after this camera has drawn, with its target still bound.
  std::function<void(Camera&)> onAfterRender;

  // The enabled camera on an object tagged "MainCamera", else the first enabled one.
  static Camera* main();

  // Pixels of the target (window or texture) and of the viewport inside it.
  vec2 targetSize() const;
  vec2 pixelSize() const;
  float aspect() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  glm::mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
  // Screen points are pixels of the target with the origin at the bottom left.
  Ray ScreenPointToRay(vec2 px) const;
  // x, y in pixels (bottom left origin), z the distance in front of the camera.
  vec3 WorldToScreenPoint(vec3 world) const;
};

}  // namespace bh
