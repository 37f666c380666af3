/*
 * Moves a short-lived label upwards each frame while turning it about the vertical, with its
 * removal scheduled in Start.
 */
#include "items/text3Ddamage.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/TextMesh.h"
#include "player/FPSController.h"
#include "state/StaticS.h"

BH_COMPONENT(text3Ddamage) {
  r.Field("_LabelText", &text3Ddamage::_LabelText).Field("_TimeLife", &text3Ddamage::_TimeLife);
}

void text3Ddamage::Start() { DestroyAfter(_TimeLife); }

void text3Ddamage::SetText(const std::string& text) {
  if (bh::TextMesh* t = _LabelText.Get()) t->text = text;
}

void text3Ddamage::Update() {
  const float dt = engine().time().deltaTime;
  bh::Transform* t = transform();
  if (FPSController* p = StaticS::_FPSController.Get()) {
    bh::vec3 away = t->position() - p->transform()->position();
    // Dropping the height difference keeps the text upright when the player stands above or below.
    away.y = 0;
    // A player straight above or below gives no direction, and normalizing a zero vector would
    // yield NaN.
    if (glm::length(away) > 1e-4f) {
      const bh::quat to = bh::LookRotation(glm::normalize(away));
      // The step is converted to degrees: a 0.02 s frame allows 0.2 radians, about 11.5 degrees.
      t->SetRotation(bh::RotateTowards(t->rotation(), to, glm::degrees(kTurnRadiansPerSecond * dt)));
    }
  }
  t->SetPosition(t->position() + bh::vec3(0, kRiseSpeed * dt, 0));
}
