/*
 * Keeps the mouth object in step with the worn skin. Start applies the current skin once and then
 * listens for two skin events, all handled by ChangeMySkin, which removes, keeps or creates the
 * mouth tracked in _Rot.
 */
#include "flow/MySkinZarvo.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/EventManager.h"
#include "state/WornSkin.h"

BH_COMPONENT(MySkinZarvo) {}

void MySkinZarvo::Start() {
  // Called directly because a skin put on before the listeners exist sends no event to them.
  ChangeMySkin();
  EventManager::StartListening("changeMySkin", this, &MySkinZarvo::ChangeMySkin);
  EventManager::StartListening("changeMySkinOther", this, &MySkinZarvo::ChangeMySkin);
}

// A repeated skin-2 event keeps the mouth that is there instead of adding one.
void MySkinZarvo::ChangeMySkin(const std::any&) {
  bh::GameObject* rot = _Rot.Get();
  // A mouth already being destroyed counts as gone, so a quick change away from skin 2 and back
  // builds a new one.
  if (rot && rot->IsDestroying()) rot = nullptr;
  if (WornSkin::_PrefabPlayer != kSkin) {
    if (rot) bh::Remove(rot);
    _Rot = nullptr;
    return;
  }
  if (rot) return;
  bh::Transform* head = transform()->Find(kHeadPath);
  if (!head) {
    bh::Log::Error(std::string("MySkinZarvo: the player has no bone at ") + kHeadPath);
    return;
  }
  rot = engine().Instantiate(kRotPath);
  if (!rot) return;
  bh::Transform* t = rot->transform();
  // Parented first, so the position, scale and rotation set below are relative to the head bone.
  t->SetParent(head, false);
  t->SetLocalPosition(bh::vec3(0, 0.077f, 0.524f));
  t->SetLocalScale(bh::vec3(1));
  t->SetLocalRotation(bh::EulerDeg(0, 0, -0.8f));
  _Rot = rot;
}
