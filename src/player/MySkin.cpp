/*
 * Dresses the model by replacing all three materials at once, with either the worn head or the
 * hiding material in the head slot. Skin changes and the camera's head events arrive through
 * EventManager.
 */
#include "player/MySkin.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/MainCameraCollider.h"
#include "state/EventManager.h"

BH_COMPONENT(MySkin) {
  r.Field("_SkinnedMeshRenderer", &MySkin::_SkinnedMeshRenderer).Field("_hideHead", &MySkin::_hideHead);
}

void MySkin::Start() {
  // Called directly because the subscription comes later.
  ChangeMySkin();
  StartCoroutine(SubscribeLater());
}

bh::Coroutine MySkin::SubscribeLater() {
  co_await bh::Wait(kSubscribeDelay);
  EventManager::StartListening("changeMySkin", this, &MySkin::ChangeMySkin);
  EventManager::StartListening("skinHideHead", this, &MySkin::HideHead);
  EventManager::StartListening("skinShowHead", this, &MySkin::ShowHead);
}

std::shared_ptr<bh::Material> MySkin::LoadMaterial(const std::string& _name) {
  return engine().resources().Load<bh::Material>(_name);
}

void MySkin::Apply(std::shared_ptr<bh::Material> head) {
  bh::SkinnedMeshRenderer* r = _SkinnedMeshRenderer.Get();
  if (!r) return;
  // The order is the renderer's slot order, legs, body, head, and SkinShape relies on the same
  // order.
  r->SetMaterials({LoadMaterial(_PrefabPlayerLegs), LoadMaterial(_PrefabPlayerBody), std::move(head)});
}

void MySkin::ChangeMySkin(const std::any&) {
  ShowHead();
  // The camera sends its head events when it moves, so a skin changed while already in first
  // person must hide the new head here.
  if (MainCameraCollider::_State == MainCameraCollider::kFirstPersonView) HideHead();
  EventManager::TriggerEvent("changeMySkinOther");
  bh::Log::Info("ChangeMySkin");
}

void MySkin::HideHead(const std::any&) { Apply(_hideHead); }

void MySkin::ShowHead(const std::any&) { Apply(LoadMaterial(_PrefabPlayer)); }
