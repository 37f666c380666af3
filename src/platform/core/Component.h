#pragma once
#include <cstdint>
#include <string>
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

// Behaviour attached to a GameObject. The engine calls the hooks; the frame
// order is fixed in Engine::Step.
class Component : public Object {
 public:
  ~Component() override;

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
  GameObject* owner_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  std::vector<SequenceEntry*> sequences_;
  // Place in the engine's lookup by type (ComponentIndex).
  void* indexBucket_ = nullptr;
  uint64_t indexObjectOrder_ = 0, indexAddOrder_ = 0;
};

}  // namespace bh

// GameObject.h defines the component templates above.
#include "platform/core/GameObject.h"
