/*
 * Keeps each object's cached active-in-hierarchy flag in step with its own switch and its
 * parent's, and turns every change into component activation or deactivation by the engine.
 * SetActive and reparenting both go through RefreshActive, which works down the tree. Components
 * added while the object is loading are only stored and indexed, and WakeComponents activates them
 * later, parents before children.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bh {

int Layers::FromName(const std::string& name) {
  if (name == "Default") return Default;
  if (name == "TransparentFX") return 1;
  if (name == "Ignore Raycast") return IgnoreRaycast;
  if (name == "Water") return 4;
  if (name == "UI") return UI;
  return -1;
}

GameObject::GameObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c, bool wake) {
  Component* raw = c.get();
  raw->owner_ = this;
  // typeid on the dereferenced pointer gives the dynamic type, and a name set beforehand is kept.
  if (raw->typeName_.empty()) raw->typeName_ = ComponentRegistry::NameOf(typeid(*raw));
  components_.push_back(std::move(c));
  engine_->IndexComponent(raw);
  engine_->MarkStartDue();
  if (wake && !loading_ && activeInHierarchy_) engine_->ActivateComponent(raw);
  return raw;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive(true);
}

void GameObject::OnParentChanged() { RefreshActive(true); }

void GameObject::RefreshActive(bool notify) {
  Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  // An unchanged flag ends the walk, because descendants depend on this object only through it.
  // With the parent off, switching a child on changes activeSelf_ but stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) engine_->MarkStartDue();
  if (notify && !loading_) {
    // Index loops: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->IsDestroying()) continue;
      if (now) engine_->ActivateComponent(c);
      else engine_->DeactivateComponent(c);
    }
  }
  // Loops over a local copy, since hooks run further down may change the child list.
  auto children = transform_.children();
  for (Transform* t : children) t->gameObject()->RefreshActive(notify);
}

void GameObject::WakeComponents() {
  loading_ = false;
  if (activeInHierarchy_)
    for (std::size_t i = 0; i < components_.size(); ++i) engine_->ActivateComponent(components_[i].get());
  auto children = transform_.children();
  for (Transform* t : children) t->gameObject()->WakeComponents();
}

void Remove(GameObject* obj) {
  if (!obj) return;
  obj->SetActive(false);
  obj->engine().Destroy(obj);
}

}  // namespace bh
