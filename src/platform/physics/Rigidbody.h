#pragma once
#include "platform/core/Component.h"

class btRigidBody;

namespace bh {

class Collider;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Simulates the first collider of its object (a solid one before a trigger):
// dynamic bodies fall and collide and move the transform; kinematic ones
// follow the transform. Fields may be changed at any time, isKinematic too.
class Rigidbody : public Component {
 public:
  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  float drag = 0;
  float angularDrag = 0.05f;

  void SetKinematic(bool on) { isKinematic = on; }
  vec3 velocity() const;
  void SetVelocity(const vec3& v);
  vec3 angularVelocity() const;
  void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
  // Collider this body simulates; null without an enabled collider.
  Collider* PrimaryCollider() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  // True once after any field above changed since the last call (physics sync).
  bool TakeSettingsChanged();

 private:
  struct Settings {
    float mass, drag, angularDrag;
    bool useGravity, isKinematic, freezeRotation;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const { return {mass, drag, angularDrag, useGravity, isKinematic, freezeRotation}; }
  btRigidBody* Dynamic() const;  // the simulated Bullet body, if dynamic
  Settings applied_{};
  bool registered_ = false;
};

}  // namespace bh
