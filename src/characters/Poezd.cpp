/*
 * Moves the object by speed times frame time, so its pace does not depend on frame rate.
 */
#include "characters/Poezd.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

BH_COMPONENT(Poezd) {}

void Poezd::Update() {
  bh::Transform* t = transform();
  t->SetPosition(t->position() + bh::vec3(0, 0, kSpeed * engine().time().deltaTime));
}
