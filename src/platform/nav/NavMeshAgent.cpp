/*
 * Keeps one crowd agent and its object's transform in step. Enabling registers the component with
 * the navigation system, which has it join the crowd once a mesh exists and leave before that mesh
 * goes. In each step BeforeCrowdUpdate carries hand-made moves and changed fields into the crowd,
 * and AfterCrowdUpdate brings the result back to the transform. `index_` is -1 while outside the
 * crowd; the destination is kept separately, so it can be requested again on joining.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavSystem.h"

namespace bh {

BH_COMPONENT(NavMeshAgent) {
  r.Field("speed", &NavMeshAgent::speed);
  r.Field("acceleration", &NavMeshAgent::acceleration);
  r.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  r.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  r.Field("radius", &NavMeshAgent::radius);
  r.Field("height", &NavMeshAgent::height);
  r.Field("baseOffset", &NavMeshAgent::baseOffset);
  r.Field("autoBraking", &NavMeshAgent::autoBraking);
  r.Field("updatePosition", &NavMeshAgent::updatePosition);
  r.Field("updateRotation", &NavMeshAgent::updateRotation);
  r.Field("isStopped", &NavMeshAgent::isStopped);
}

namespace {
constexpr float kMoved = 1e-4f;   // below this an agent counts as standing still
constexpr float kResume = 0.05f;  // a destination this close to the agent is "stay here"
inline vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

// OnDisable clears system_, so running it again after an ordinary disable does nothing.
NavMeshAgent::~NavMeshAgent() { OnDisable(); }

void NavMeshAgent::OnEnable() {
  system_ = engine().GetSystem<NavSystem>();
  if (system_) system_->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

// Forgets the system without calling back into it, because this runs from the system's destructor
// while it walks its agent list. A later OnDisable then finds nothing to unregister from.
void NavMeshAgent::Detach() {
  index_ = -1;
  system_ = nullptr;
}

dtCrowdAgentParams NavMeshAgent::Params() const {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  // Zero top speed holds a stopped agent while its target stays set in the crowd.
  p.maxSpeed = isStopped ? 0.0f : speed;
  // Both ranges grow with the agent: radius 0.5 gives 6 for collisions and 15 for path shortcuts.
  p.collisionQueryRange = radius * 12;
  p.pathOptimizationRange = radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2;
  p.queryFilterType = 0;
  return p;
}

// Null whenever the agent is outside the crowd; the getters below rely on this to answer without a
// mesh.
const dtCrowdAgent* NavMeshAgent::Agent() const {
  return index_ >= 0 && system_ && system_->crowd() ? system_->crowd()->getAgent(index_) : nullptr;
}

// Inverse of the offset added when the transform is written: an object at height 3 with baseOffset
// 1 has its foot point at 2.
vec3 NavMeshAgent::MeshPosition() const { return transform()->position() - vec3(0, baseOffset, 0); }

// Needs a live crowd and an agent that is not in it already, since index_ is overwritten.
bool NavMeshAgent::AddAt(const vec3& meshPoint) {
  const dtCrowdAgentParams p = Params();
  index_ = system_->crowd()->addAgent(&meshPoint.x, &p);
  if (index_ < 0) {
    Log::Error("NavMeshAgent on \"" + name() + "\": too many agents");
    return false;
  }
  // Remembers what the crowd was just given, so the next step does not send the same parameters
  // again.
  applied_ = Current();
  lastAgentPos_ = meshPoint;
  return true;
}

void NavMeshAgent::JoinCrowd() {
  // Both registering and installing a mesh lead here, so an agent already in the crowd is left
  // alone.
  if (!system_ || !system_->crowd() || index_ >= 0) return;
  vec3 nearest;
  if (!system_->FindNearest(MeshPosition(), nearest, system_->settings().queryExtents)) {
    if (!reportedOffMesh_) Log::Error("NavMeshAgent on \"" + name() + "\" is not near the navigation mesh");
    // Never reset, so one component logs this at most once however often it tries to join.
    reportedOffMesh_ = true;
    return;
  }
  if (!AddAt(nearest)) return;
  // Agents stand on the mesh.
  if (updatePosition) transform()->SetPosition(nearest + vec3(0, baseOffset, 0));
  // Read after SetPosition, otherwise the agent's own placement would be taken for a move by hand.
  lastVersion_ = transform()->version();
  if (hasTarget_) RequestTarget(destination_);
}

// Leaves hasTarget_ and destination_ alone, so a later JoinCrowd can take up the same destination.
void NavMeshAgent::LeaveCrowd() {
  if (index_ >= 0 && system_ && system_->crowd()) system_->crowd()->removeAgent(index_);
  index_ = -1;
}

// A chaser names a new spot every frame, mostly on the polygon its path already
// ends on: then the end of the path slides there, without a new search (which
// would also make the crowd rebuild the agent's surroundings).
bool NavMeshAgent::SlideTarget(unsigned int ref, const vec3& to) {
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  // Sliding fits only a settled path that really ends on the target polygon. A partial path ends
  // elsewhere, and a pending search or replan has yet to settle its end; these cases go through a
  // full request.
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->targetReplan || ag->targetRef != ref ||
      ag->corridor.getLastPoly() != ref)
    return false;
  const dtQueryFilter* filter = system_->crowd()->getFilter(ag->params.queryFilterType);
  if (!ag->corridor.moveTargetPosition(&to.x, system_->query(), filter)) return false;
  // The corridor may have adjusted the point, so the crowd's copy of the target is taken from
  // there.
  dtVcopy(ag->targetPos, ag->corridor.getTarget());
  return true;
}

// Expects the agent to be in the crowd. On success destination_ becomes the point snapped to the
// mesh, not the one asked for.
bool NavMeshAgent::RequestTarget(const vec3& target) {
  vec3 nearest;
  const unsigned int ref = system_->FindNearest(target, nearest, system_->settings().queryExtents);
  if (!ref) {
    hasTarget_ = false;
    return false;
  }
  if (!SlideTarget(ref, nearest)) system_->crowd()->requestMoveTarget(index_, ref, &nearest.x);
  destination_ = nearest;
  hasTarget_ = true;
  return true;
}

bool NavMeshAgent::SetDestination(const vec3& target) {
  // Our choice: a new destination makes a stopped agent move again (after a
  // warp or a stop), unless it is the spot where the agent already stands:
  // "halt here" keeps a halted agent halted.
  // The spot is the object's position or the agent's foot point below it.
  const bool here = glm::distance(target, transform()->position()) <= kResume ||
                    glm::distance(target, MeshPosition()) <= kResume;
  if (isStopped && !here) isStopped = false;
  // Stored before the checks below, so a destination given before the mesh exists is requested by
  // JoinCrowd.
  destination_ = target;
  hasTarget_ = true;
  if (!system_) return false;
  if (!system_->crowd()) return true;  // kept until the scene's mesh is ready
  if (index_ < 0) return false;
  return RequestTarget(target);
}

void NavMeshAgent::ResetPath() {
  hasTarget_ = false;
  if (index_ >= 0 && system_ && system_->crowd()) system_->crowd()->resetMoveTarget(index_);
}

bool NavMeshAgent::Warp(const vec3& position) {
  if (!system_ || !system_->crowd()) return false;
  vec3 nearest;
  // Looked up before leaving the crowd: a warp to a point off the mesh changes nothing.
  if (!system_->FindNearest(position - vec3(0, baseOffset, 0), nearest, system_->settings().queryExtents))
    return false;
  // Removing and adding again gives the agent a fresh corridor and velocity.
  LeaveCrowd();
  hasTarget_ = false;
  if (!AddAt(nearest)) return false;
  // The object takes the exact point while the agent stands at the nearest mesh point. Recording
  // the version afterwards keeps the next step from treating this as a move by hand.
  transform()->SetPosition(position);
  lastVersion_ = transform()->version();
  return true;
}

// The object was moved by hand: take the agent along, keeping its destination.
void NavMeshAgent::Relocate(const vec3& position) {
  vec3 nearest;
  // With no mesh nearby the agent stays where it was in the crowd.
  if (!system_->FindNearest(position, nearest, system_->settings().queryExtents)) return;
  const bool target = hasTarget_;
  LeaveCrowd();
  if (!AddAt(nearest)) return;
  lastAgentPos_ = position;  // the hand-set position stays until the agent moves
  if (target) RequestTarget(destination_);
}

bool NavMeshAgent::CalculatePath(const vec3& target, NavMeshPath& path) const { return FindPath(target, path, true); }

bool NavMeshAgent::CalculatePathStatus(const vec3& target, NavMeshPath& path) const {
  return FindPath(target, path, false);
}

// Clears the result first, so a failed call leaves no corners and PathInvalid. The search starts
// from the crowd's position, which may differ from the transform's.
bool NavMeshAgent::FindPath(const vec3& target, NavMeshPath& path, bool withCorners) const {
  path.ClearCorners();
  const dtCrowdAgent* ag = Agent();
  if (!ag) return false;
  return system_->CalculatePath(V(ag->npos), target, path, withCorners);
}

// Adds up the known corners: 3 to the first, 4 to the second and, if that is not the end, a
// straight 5 to the target make 12. Outside the crowd it is the straight distance, and without a
// target 0.
float NavMeshAgent::remainingDistance() const {
  const dtCrowdAgent* ag = Agent();
  if (!ag || !hasTarget_) return hasTarget_ ? glm::distance(MeshPosition(), destination_) : 0.0f;
  const vec3 pos = V(ag->npos);
  if (ag->ncorners == 0) return glm::distance(pos, V(ag->targetPos));
  float d = glm::distance(pos, V(ag->cornerVerts));
  for (int i = 1; i < ag->ncorners; ++i) d += glm::distance(V(&ag->cornerVerts[(i - 1) * 3]), V(&ag->cornerVerts[i * 3]));
  const vec3 last = V(&ag->cornerVerts[(ag->ncorners - 1) * 3]);
  // Only the next few corners are known; beyond them count the straight line.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(last, V(ag->targetPos));
  return d;
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = Agent();
  return hasTarget_ && ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* ag = Agent();
  return hasTarget_ && ag &&
         (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  const dtCrowdAgent* ag = Agent();
  if (!ag || !hasTarget_ || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = Agent();
  return ag ? V(ag->vel) : vec3(0);
}

void NavMeshAgent::BeforeCrowdUpdate() {
  if (index_ < 0) return;
  // The version also changes on rotation, scaling or a parent's move, so the distance decides
  // whether the agent has to follow.
  if (transform()->version() != lastVersion_) {
    const vec3 p = MeshPosition();
    if (glm::distance(p, lastAgentPos_) > kMoved) Relocate(p);
    lastVersion_ = transform()->version();
    // Relocate leaves and rejoins, which can fail or change index_, so the agent is fetched only
    // after this.
    if (index_ < 0) return;
  }
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  if (!(Current() == applied_)) {
    const bool stopping = isStopped && !applied_.stopped;
    const dtCrowdAgentParams p = Params();
    system_->crowd()->updateAgentParameters(index_, &p);
    applied_ = Current();
    if (stopping) {  // halt at once rather than coasting to a stop
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
    }
  }
  // FinalApproach redoes the step from this state, so it must be saved after any relocation or
  // halt and before the crowd moves the agent.
  prevPos_ = V(ag->npos);
  prevVel_ = V(ag->vel);
}

// Detour slows agents linearly over the last two radii, so they creep in and
// never quite arrive. Near the end we brake at `acceleration` instead and
// stop exactly at stoppingDistance.
void NavMeshAgent::FinalApproach(dtCrowdAgent& ag, float dt) {
  // Acts only when the path's end is the single corner left, so the way to the goal is one
  // straight line.
  if (!hasTarget_ || isStopped || ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners != 1 ||
      !(ag.cornerFlags[0] & DT_STRAIGHTPATH_END))
    return;
  const vec3 goal = V(ag.cornerVerts);
  const float d = glm::distance(prevPos_, goal);
  const float accel = std::max(acceleration, 0.01f);
  // Takes over at the braking distance or two radii, whichever is longer. With the defaults
  // braking needs 3.5 * 3.5 / 16, about 0.77, so the two radii, 1, decide.
  if (d > std::max(radius * 2, stoppingDistance + speed * speed / (2 * accel))) return;
  const float remaining = d - stoppingDistance;
  vec3 pos = prevPos_;
  if (remaining > kMoved) {
    float v = std::min(speed, glm::length(prevVel_) + accel * dt);
    // The highest speed from which the agent can still stop in time: 0.25 left at acceleration 8
    // allows 2.
    if (autoBraking) v = std::min(v, std::sqrt(2 * accel * remaining));
    // Capping the step at `remaining` prevents overshooting the stopping distance.
    const vec3 want = prevPos_ + (goal - prevPos_) / d * std::min(v * dt, remaining);
    ag.corridor.movePosition(&want.x, system_->query(), &system_->filter());
    // The corridor keeps the move on the mesh and may stop short of `want`, so the position is
    // read back.
    pos = V(ag.corridor.getPos());
  }
  // Needs dt above zero, which LateStep ensures. An agent that has arrived gets zero velocity,
  // which also ends its turning.
  const vec3 vel = (pos - prevPos_) / dt;
  dtVcopy(ag.npos, &pos.x);
  dtVcopy(ag.vel, &vel.x);
  dtVcopy(ag.nvel, &vel.x);
  dtVcopy(ag.dvel, &vel.x);
}

void NavMeshAgent::Rotate(float dt) {
  const vec3 v = velocity();
  // Height is dropped so slopes do not tilt the object, and slow drift below 0.1 gives no usable
  // heading.
  const vec3 flat(v.x, 0, v.z);
  if (glm::length(flat) < 0.1f) return;
  const quat target = LookRotation(glm::normalize(flat));
  // At 120 degrees per second a step of 0.02 turns by at most 2.4 degrees.
  transform()->SetRotation(RotateTowards(transform()->rotation(), target, angularSpeed * dt));
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
  if (index_ < 0) return;
  dtCrowdAgent* ag = system_->crowd()->getEditableAgent(index_);
  if (!ag->active) return;
  // Must come before npos is read, because it replaces the crowd's result.
  FinalApproach(*ag, dt);
  const vec3 npos = V(ag->npos);
  if (glm::distance(npos, lastAgentPos_) > kMoved) {
    if (updatePosition) transform()->SetPosition(npos + vec3(0, baseOffset, 0));
    lastAgentPos_ = npos;
  }
  if (updateRotation) Rotate(dt);
  // Taken last, so that neither write above counts as a move by hand in the next step.
  lastVersion_ = transform()->version();
}

}  // namespace bh
