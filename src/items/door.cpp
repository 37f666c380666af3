/*
 * Turns a door between two headings, AngleY when shut and AngleY plus Angle when open. Clicks
 * toggle it through OpenClose, while a bot's entry opens it and starts a timed closing.
 */
#include "items/door.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

BH_COMPONENT(door) {
  r.Inherit<Objects>().Field("Angle", &door::Angle).Field("Open", &door::Open);
}

// The placed heading is the shut one, read before anything turns the door.
void door::Start() { AngleY = transform()->eulerAngles().y; }

void door::SetHeading(float heading) {
  bh::vec3 e = transform()->eulerAngles();
  e.y = heading;
  transform()->SetEulerAngles(e);
  PlayAt("Sounds/Standart/Door", transform()->position());
}

void door::OpenClose() {
  const bool wasOpen = Open;
  Open = !Open;
  // With AngleY 30 and Angle 90 the door swings to 120 and back to 30, so no error builds up.
  SetHeading(wasOpen ? AngleY : AngleY + Angle);
}

void door::_OpenDoor() {
  Open = true;
  SetHeading(AngleY + Angle);
}

void door::_CloseDoor() {
  Open = false;
  SetHeading(AngleY);
}

void door::OnTriggerEnter(bh::Collider& other) {
  bh::GameObject* who = other.gameObject();
  if (!who || !InWorld() || !(who->CompareTag("Bot") || who->CompareTag("BotEnemy"))) return;
  _OpenDoor();
  StartCoroutine(_CloseDoorAfterBot());
}

bh::Coroutine door::_CloseDoorAfterBot() {
  co_await bh::Wait(kShutAfterBot);
  _CloseDoor();
}
