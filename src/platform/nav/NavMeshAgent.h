#pragma once
#include "platform/core/Component.h"
#include "platform/nav/NavMeshPath.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace bh {

class NavSystem;

// A DetourCrowd agent that moves its object's transform along the mesh
// (in the navigation system's LateStep). Fields may be changed at any time;
// speed and isStopped take effect on the next step. Setting the object's
// position by hand moves the agent there, keeping its destination.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;      // object origin above the mesh
  bool autoBraking = true;
  bool updatePosition = true;
  bool updateRotation = true;
  // A stopped agent keeps its path but does not move.
  bool isStopped = false;

  // False when the point is off the mesh (or the agent is not on one).
  // Clears isStopped unless the target is the spot the agent stands on, so a
  // stopped or warped agent walks again on its next real destination.
  bool SetDestination(const vec3& target);
  void ResetPath();
  // Puts the agent exactly at the point (which must be near the mesh) and clears its path.
  bool Warp(const vec3& position);
  // Path from the agent to the target; the agent's own path is left alone.
  bool CalculatePath(const vec3& target, NavMeshPath& path) const;
  // The same search for its status alone (complete or partial), without the
  // corners: what a reachability test needs, for less work.
  bool CalculatePathStatus(const vec3& target, NavMeshPath& path) const;

  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  vec3 velocity() const;
  vec3 destination() const { return destination_; }
  bool isOnNavMesh() const { return index_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  ~NavMeshAgent() override;

  // Called by NavSystem.
  void JoinCrowd();
  void LeaveCrowd();
  void Detach();
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float dt);

 private:
  bool FindPath(const vec3& target, NavMeshPath& path, bool withCorners) const;
  struct Applied {
    float speed, acceleration, radius, height;
    bool stopped;
    bool operator==(const Applied&) const = default;
  };
  Applied Current() const { return {speed, acceleration, radius, height, isStopped}; }
  dtCrowdAgentParams Params() const;
  const dtCrowdAgent* Agent() const;
  bool AddAt(const vec3& meshPoint);
  bool RequestTarget(const vec3& target);
  bool SlideTarget(unsigned int ref, const vec3& to);
  void Relocate(const vec3& position);
  void FinalApproach(dtCrowdAgent& ag, float dt);
  void Rotate(float dt);
  vec3 MeshPosition() const;

  NavSystem* system_ = nullptr;
  int index_ = -1;
  bool hasTarget_ = false;
  bool reportedOffMesh_ = false;
  vec3 destination_{0};
  vec3 lastAgentPos_{0};
  vec3 prevPos_{0}, prevVel_{0};
  uint64_t lastVersion_ = 0;
  Applied applied_{};
};

}  // namespace bh
