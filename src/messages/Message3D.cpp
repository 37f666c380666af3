/*
 * Hangs a text label on a parent in the world, turns it gradually relative to a target and removes
 * it when its time is up. _Spawn fills the instance directly, and Update does the turning and the
 * countdown.
 */
#include "messages/Message3D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/TextMesh.h"

namespace {

// Turns a unit direction towards another by at most maxRadians.
bh::vec3 TurnTowards(bh::vec3 from, bh::vec3 to, float maxRadians) {
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN.
  float cosAngle = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  float angle = std::acos(cosAngle);
  // Within reach the target direction is returned exactly, so there is no overshoot: with a limit
  // of 0.2, an angle of 0.1 is closed at once and an angle of 1 shrinks to 0.8.
  if (angle <= maxRadians || angle < 1e-6f) return to;
  bh::vec3 axis = glm::cross(from, to);
  // Equal directions have already returned, so a vanishing cross product here means opposite ones,
  // which define no axis.
  if (glm::dot(axis, axis) < 1e-12f) {
    // Opposite directions: any perpendicular axis will do; prefer turning about up.
    axis = std::abs(from.y) < 0.99f ? glm::cross(from, bh::kUp) : glm::cross(from, bh::kRight);
  }
  return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

}  // namespace

BH_COMPONENT(Message3D) {
  r.Field("_textMesh", &Message3D::_textMesh)
      .Field("_TimerDestroy", &Message3D::_TimerDestroy)
      .Field("_rotateGameObject", &Message3D::_rotateGameObject);
}

bh::GameObject* Message3D::_Spawn(bh::GameObject* rotateGameObject, bh::Transform* parent, bh::vec3 position,
                                  const std::string& text, float timerDestroy) {
  bh::Engine* engine = bh::Engine::Current();
  if (!engine) return nullptr;
  bh::GameObject* obj = engine->Instantiate("UI3D/Message3D");
  if (!obj) return nullptr;
  obj->transform()->SetParent(parent, false);
  // Set after the parent, since the position is meant in the parent's space.
  obj->transform()->SetLocalPosition(position);
  auto* m = obj->GetComponent<Message3D>();
  if (!m) {
    bh::Log::Error("Template \"UI3D/Message3D\" has no Message3D");
    return obj;
  }
  m->_rotateGameObject = rotateGameObject;
  if (bh::TextMesh* label = m->_textMesh.Get()) label->text = text;
  m->_TimerDestroy = timerDestroy;
  return obj;
}

void Message3D::Update() {
  float dt = engine().time().deltaTime;
  // If the target is gone the label keeps its last heading, while the countdown goes on.
  if (bh::GameObject* target = _rotateGameObject.Get()) {
    bh::vec3 away = transform()->position() - target->transform()->position();
    // Too close to the target there is no usable direction to normalize, so the turn is skipped
    // for this frame.
    if (glm::dot(away, away) > 1e-8f) {
      bh::vec3 look = TurnTowards(transform()->forward(), glm::normalize(away), dt * kTurnSpeed);
      transform()->SetRotation(bh::LookRotation(look));
    }
  }
  _TimerDestroy -= dt;
  if (_TimerDestroy <= 0) {
    bh::Remove(gameObject());
  }
}
