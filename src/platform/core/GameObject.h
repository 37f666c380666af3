#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace bh {

class Component;
class Engine;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int kAllMask = ~0;
inline constexpr int kDefaultRaycastMask = ~(1 << IgnoreRaycast);
int FromName(const std::string& name);  // -1 when unknown
}  // namespace Layers

// A scene object. Created and owned by the Engine; destroyed with Destroy().
class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Engine& engine() const { return *engine_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Takes effect at once: OnDisable/OnEnable run and timed sequences stop.
  void SetActive(bool on);

  template <class T> T* AddComponent();
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Adds a component made elsewhere (content loading); runs Awake when active.
  Component* AddComponentInstance(std::unique_ptr<Component> c, bool wake = true);

  // Called by Transform when the parent changes: active-in-hierarchy may change.
  void OnParentChanged();

 private:
  friend class Engine;
  friend class Component;
  friend class SceneBuilder;
  GameObject(Engine* engine, std::string name);
  void RefreshActive(bool notify);
  void WakeComponents();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = Layers::Default;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool loading_ = false;  // components are added but not yet woken
  uint64_t order_ = 0;    // creation order, the order of lookups by type
  Transform transform_{this};

  std::vector<std::unique_ptr<Component>> components_;
};

// Deactivates at once (no more hooks this frame) and destroys at the end of the
// frame. Null is ignored.
void Remove(GameObject* obj);

template <class T> T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponentInstance(NewComponent<T>()));
}

template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroying())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->IsDestroying())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_.children())
    for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::AddComponent() { return owner_->AddComponent<T>(); }

}  // namespace bh
