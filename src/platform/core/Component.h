#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace bh {

class Collider;
class Engine;
class GameObject;
class Transform;
struct SequenceEntry;

// The per-frame hooks, as bits: the frame calls a component only for those its
// type overrides.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };

// Behaviour attached to a GameObject. The engine calls the hooks; the frame
// order is fixed in Engine::Step.
class Component : public Object {
 public:
  ~Component() override;

  // FrameHook bits of the hooks the frame calls on this component.
  uint8_t frameHooks() const { return frameHooks_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnMouseDown() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}

  GameObject* gameObject() const { return owner_; }
  // The engine that runs this component's object: the way to every service,
  // `engine().GetSystem<T>()`.
  Engine& engine() const;
  Transform* transform() const;
  const std::string& name() const;
  // Registered type name ("" for types that were never registered).
  const std::string& typeName() const { return typeName_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* AddComponent();

  // Destroys this component's object after `seconds` of game time (a timed
  // sequence, so it stops with the component).
  void DestroyAfter(float seconds);

  // Runs the sequence at once up to its first wait. Returns an id for StopCoroutine.
  long long StartCoroutine(Coroutine seq);
  void StopCoroutine(long long id);
  void StopAllCoroutines();
  int runningCoroutines() const { return static_cast<int>(sequences_.size()); }

 protected:
  Component() = default;

 private:
  friend class ComponentIndex;
  friend class Engine;
  friend class GameObject;
  friend class SceneBuilder;
  friend class Scheduler;
  template <class T> friend std::unique_ptr<T> NewComponent();
  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  uint8_t frameHooks_ = kAllFrameHooks;
  std::vector<SequenceEntry*> sequences_;
  // Place in the engine's lookup by type (ComponentIndex).
  void* indexBucket_ = nullptr;
  uint64_t indexObjectOrder_ = 0, indexAddOrder_ = 0;
};

// The FrameHook bits of T's overrides: a hook T does not override names
// Component's own member.
template <class T> constexpr uint8_t FrameHooksOf() {
  using Own = void (Component::*)();
  return (std::is_same_v<decltype(&T::FixedUpdate), Own> ? 0 : kFixedUpdateHook) |
         (std::is_same_v<decltype(&T::Update), Own> ? 0 : kUpdateHook) |
         (std::is_same_v<decltype(&T::LateUpdate), Own> ? 0 : kLateUpdateHook);
}

// A new T that knows which frame hooks it overrides (a component made any
// other way is called for all of them, to no effect where it has none).
template <class T> std::unique_ptr<T> NewComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>();
  static_cast<Component*>(c.get())->frameHooks_ = FrameHooksOf<T>();
  return c;
}

}  // namespace bh

// GameObject.h defines the component templates above.
#include "platform/core/GameObject.h"
