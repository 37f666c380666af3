/*
 * Drives the scene in fixed steps: the player moves first, then each agent walks its path and
 * casts one ray at the player's new position, and the camera follows last. Start finds the bodies
 * by name and must run before the steps, which do nothing without a player. Agents share one
 * random generator and draw from it in list order, so adding an agent or an extra draw changes
 * every later goal. The counters only grow, and the benchmark reads them at the end.
 */
#include "PeerHuntStep.h"

#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace bh {

BH_COMPONENT(PeerHuntStep) {
  r.Field("agents", &PeerHuntStep::agents);
  r.Field("seed", &PeerHuntStep::seed);
}

namespace {
constexpr float kAgentSpeed = 3.5f;
constexpr float kPlayerSpeed = 4.0f;
constexpr float kGravity = 9.8f;
constexpr float kGoalReach = 1.0f;
constexpr float kWaypointReach = 0.5f;

// Ignores height, so a path corner lying above or below the body's own origin can still count as
// reached.
float Horizontal(const vec3& a, const vec3& b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

CharacterController* ControllerOf(Engine& e, const std::string& name) {
  GameObject* g = e.Find(name);
  return g ? g->GetComponent<CharacterController>() : nullptr;
}
}  // namespace

void PeerHuntStep::Start() {
  Engine& e = gameObject()->engine();
  rng_ = static_cast<uint32_t>(seed);
  player_ = ControllerOf(e, "Player");
  if (GameObject* cam = e.FindWithTag("MainCamera")) camera_ = cam->transform();
  for (int i = 0; i < agents; ++i) {
    Agent a;
    a.body = ControllerOf(e, "Agent" + std::to_string(i));
    // The empty entry stays in the list; FixedUpdate and the checksum skip it.
    if (!a.body) Log::Error("peer-hunt: no Agent" + std::to_string(i));
    agents_.push_back(a);
  }
  if (!player_) Log::Error("peer-hunt: no Player");
  PlaceCamera();
}

// The 64-bit state wraps on overflow, which serves as the generator's modulus. Only the top 24
// bits are used, since the low bits of such a generator repeat quickly, and they fit a float
// exactly. A fraction of 0.75 between -50 and 50 gives 25.
float PeerHuntStep::Uniform(float lo, float hi) {
  rng_ = (rng_ * 6364136223846793005ull + 1442695040888963407ull);
  const double u = double(rng_ >> 40) / double(1ull << 24);
  return lo + float(u) * (hi - lo);
}

void PeerHuntStep::FixedUpdate() {
  if (!player_) return;
  const float dt = gameObject()->engine().time().deltaTime;
  StepPlayer(dt);
  for (Agent& a : agents_)
    if (a.body) StepAgent(a, dt);
  PlaceCamera();
  ++steps_;
}

void PeerHuntStep::StepPlayer(float dt) {
  const vec3 p = player_->transform()->position();
  const float r = std::max(glm::length(vec2(p.x, p.z)), 1e-4f);
  const vec3 radial(p.x / r, 0, p.z / r);
  const vec3 tangent(-radial.z, 0, radial.x);
  // The radial term pulls the player onto a circle of radius 20: at r = 24 it is -1 m/s, inward,
  // and at r = 16 it is +1 m/s, outward.
  const vec3 v = tangent * kPlayerSpeed + radial * (0.25f * (20 - r));
  playerVy_ -= kGravity * dt;
  player_->Move(vec3(v.x * dt, playerVy_ * dt, v.z * dt));
  // Standing on the floor stops the fall.
  if (player_->isGrounded()) playerVy_ = 0;
  forward_ = glm::normalize(v);
}

// Both coordinates are drawn before anything can fail, so each call uses exactly two random
// numbers. On failure the path stays empty, which makes StepAgent try a new goal on the next step,
// and each failed try is counted.
void PeerHuntStep::PickGoal(Agent& a) {
  const float x = Uniform(-50, 50);
  const float z = Uniform(-50, 50);
  a.path.clear();
  a.next = 0;
  NavMeshHit goal;
  NavMeshPath path;
  const vec3 from = a.body->transform()->position();
  if (!NavMesh::SamplePosition(vec3(x, 0, z), 10, goal) || !NavMesh::CalculatePath(from, goal.position, path) ||
      path.status != NavMeshPathStatus::PathComplete || path.corners.empty()) {
    ++pathFailures_;
    return;
  }
  a.path = std::move(path.corners);
  a.next = a.path.size() > 1 ? 1 : 0;
}

void PeerHuntStep::StepAgent(Agent& a, float dt) {
  const vec3 pos = a.body->transform()->position();
  if (a.path.empty() || Horizontal(pos, a.path.back()) <= kGoalReach) PickGoal(a);
  if (!a.path.empty()) {
    // Moves on by at most one corner a step and never past the last, so the index stays valid.
    if (a.next + 1 < a.path.size() && Horizontal(pos, a.path[a.next]) <= kWaypointReach) ++a.next;
    vec3 to = a.path[a.next] - pos;
    to.y = 0;
    const float len = glm::length(to);
    // At 1/60 s a step covers about 0.058 m, well under the 0.5 m reach, so an agent does not jump
    // over a corner.
    if (len > 1e-5f) a.body->Move(to / len * (kAgentSpeed * dt));
  }
  Look(a);
}

// The ray ends at the target point, so a hit on anything but the player or the agent itself means
// a blocked view and counts nowhere.
void PeerHuntStep::Look(const Agent& a) {
  const vec3 eye = a.body->transform()->position() + vec3(0, 1.5f, 0);
  const vec3 target = player_->transform()->position() + vec3(0, 1.2f, 0);
  const vec3 d = target - eye;
  const float len = glm::length(d);
  RaycastHit hit;
  // The eye is inside the agent's own capsule; a ray never hits the shape it starts in.
  if (len <= 0 || !Physics::Raycast(eye, d / len, len, hit)) return;
  if (hit.collider == player_) ++visibleHits_;
  if (hit.collider == a.body) ++selfHits_;
}

// Unequal weights keep swapped axes from cancelling out: (1, 2, 3) adds 1 + 6 + 21 = 28, while (3,
// 2, 1) adds 16.
double PeerHuntStep::PositionChecksum() const {
  double sum = 0;
  auto add = [&sum](const CharacterController* c) {
    const vec3 p = c->transform()->position();
    sum += double(p.x) + 3.0 * double(p.y) + 7.0 * double(p.z);
  };
  if (player_) add(player_);
  for (const Agent& a : agents_)
    if (a.body) add(a.body);
  return sum;
}

void PeerHuntStep::PlaceCamera() {
  if (!camera_ || !player_) return;
  const vec3 p = player_->transform()->position();
  // Flattened so the view stays level; the eye sits 1 m behind the player and 1.6 m up.
  const vec3 f = glm::normalize(vec3(forward_.x, 0, forward_.z));
  const vec3 eye = p + vec3(0, 1.6f, 0) - f;
  camera_->SetPosition(eye);
  camera_->LookAt(eye + f);
}

}  // namespace bh
