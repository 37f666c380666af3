/*
 * Owns the scene's Detour mesh, query object and crowd, and moves the registered agents on them. A
 * loaded scene is built from its static colliders, with the bake taken from the cache or made
 * anew, and Install turns it into live objects and lets waiting agents join. LateStep then runs
 * the crowd between the agents' two hooks. Path queries snap both ends to the mesh first and, when
 * only the status is wanted, may be answered from the island labels. Agents have to leave the
 * crowd before Drop frees it.
 */
#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cstring>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/physics/Collider.h"

namespace bh {

BH_SYSTEM(NavSystem, Nav);

namespace {
constexpr int kMaxAgents = 256;
// Also sizes the stack arrays in CalculatePath: 512 refs and 1536 floats.
constexpr int kMaxPathPolys = 512;
// The query and the island check must share this value, or exact() would speak for a different
// search.
constexpr int kQueryNodes = 4096;
}  // namespace

void NavSystem::Free::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavSystem::Free::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
void NavSystem::Free::operator()(dtCrowd* p) const { dtFreeCrowd(p); }

// The filter exists from the start, so filter() is valid even without a mesh.
NavSystem::NavSystem(Engine& engine) : engine_(engine), filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(0xffff);
  filter_->setExcludeFlags(0);
}

NavSystem::~NavSystem() {
  // Detach does not touch agents_, so the loop stays valid, and agents that live longer hold no
  // pointer to this system.
  for (NavMeshAgent* a : agents_) a->Detach();
  Drop();
}

const dtQueryFilter& NavSystem::filter() const { return *filter_; }

void NavSystem::OnSceneUnloading() {
  for (NavMeshAgent* a : agents_) a->LeaveCrowd();
  Drop();
}

void NavSystem::OnSceneLoaded(const nlohmann::json& sceneSettings) { Build(NavBuildSettings::FromScene(sceneSettings)); }

// Frees users before what they use: crowd and query point to the mesh, and its tiles point into
// data_. Remembered nearest points go too, as their refs belong to the old mesh.
void NavSystem::Drop() {
  islands_.Clear();
  for (Nearest& n : nearest_) n = Nearest{};
  crowd_.reset();
  query_.reset();
  navMesh_.reset();
  data_.reset();
  fromCache_ = false;
}

MeshData NavSystem::CollectGeometry() const {
  MeshData all;
  for (Collider* c : engine_.FindObjectsOfType<Collider>())
    if (c->enabled() && c->navigationStatic) c->AppendWorldTriangles(all);
  return all;
}

std::filesystem::path NavSystem::CacheFile() const {
  std::string name = engine_.sceneName().empty() ? "scene" : engine_.sceneName();
  // "Level 1-a" becomes "Level_1_a". Names that collide this way share a file, and the hash tells
  // their bakes apart. The cast is needed because isalnum does not accept negative values.
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return engine_.saveDir() / "navcache" / (name + ".navmesh");
}

bool NavSystem::Build(const NavBuildSettings& settings) {
  for (NavMeshAgent* a : agents_) a->LeaveCrowd();
  Drop();
  settings_ = settings;
  const MeshData geometry = CollectGeometry();
  if (geometry.indices.empty()) return false;  // a scene without navigation
  const uint64_t hash = NavMeshCache::Hash(geometry, settings);
  const bool useCache = settings.cache && !engine_.saveDir().empty();
  if (useCache) {
    if (auto cached = NavMeshCache::Load(CacheFile(), hash)) {
      fromCache_ = true;
      // A cached bake that cannot be installed falls through to a fresh one.
      if (Install(std::move(*cached))) return true;
      fromCache_ = false;
    }
  }
  auto built = NavMeshBuilder::Build(geometry, settings);
  if (!built) {
    Log::Error("Scene \"" + engine_.sceneName() + "\": nothing walkable for the navigation mesh");
    return false;
  }
  // Saved before Install, which moves the data away.
  if (useCache) NavMeshCache::Save(CacheFile(), hash, *built);
  return Install(std::move(*built));
}

bool NavSystem::Install(NavMeshData data) {
  // Stored first because the mesh will point straight into these tile bytes; they must neither
  // move nor be freed while it lives.
  data_ = std::make_unique<NavMeshData>(std::move(data));
  navMesh_.reset(dtAllocNavMesh());
  if (dtStatusFailed(navMesh_->init(&data_->params))) {
    Log::Error("Navigation mesh cannot be set up");
    Drop();
    return false;
  }
  // Tiles stay owned by data_ (flag 0), so the same bytes can be cached.
  for (auto& t : data_->tiles)
    if (dtStatusFailed(navMesh_->addTile(t.data(), static_cast<int>(t.size()), 0, 0, nullptr))) {
      Log::Error("Navigation mesh tile cannot be added");
      Drop();
      return false;
    }
  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  // The crowd's largest agent radius is twice the baked one but at least 1: 0.5 gives 1, and 0.8
  // gives 1.6.
  if (dtStatusFailed(query_->init(navMesh_.get(), kQueryNodes)) ||
      !crowd_->init(kMaxAgents, std::max(settings_.agentRadius * 2, 1.0f), navMesh_.get())) {
    Log::Error("Navigation queries cannot be set up");
    Drop();
    return false;
  }
  crowd_->getEditableFilter(0)->setIncludeFlags(0xffff);
  // Uses the filter and limits of CalculatePath, so the labels describe that very search.
  islands_.Build(*navMesh_, *filter_, kMaxPathPolys, kQueryNodes);
  // Agents avoid each other by sampling velocities in rings refined 3 levels
  // deep (Detour's "good" quality); the crowd's default refines 5, and with a
  // few dozen agents that sampling was most of the crowd's update.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDepth = 3;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  // Comes last, since joining needs both the query and the crowd.
  for (NavMeshAgent* a : agents_) a->JoinCrowd();
  return true;
}

void NavSystem::LateStep(float dt) {
  // A zero step is skipped because the agents divide by dt.
  if (!crowd_ || dt <= 0) return;
  for (NavMeshAgent* a : agents_) a->BeforeCrowdUpdate();
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) a->AfterCrowdUpdate(dt);
}

void NavSystem::Register(NavMeshAgent* agent) {
  // A second registration is ignored; a duplicate would run the agent's hooks twice per step.
  if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
  agents_.push_back(agent);
  agent->JoinCrowd();
}

void NavSystem::Unregister(NavMeshAgent* agent) {
  auto it = std::find(agents_.begin(), agents_.end(), agent);
  if (it == agents_.end()) return;
  agent->LeaveCrowd();
  agents_.erase(it);
}

// Comparing bits is strict: 0 and -0 differ, which costs only another search.
static bool SameBits(const vec3& a, const vec3& b) { return std::memcmp(&a, &b, sizeof(vec3)) == 0; }

unsigned int NavSystem::FindNearest(const vec3& point, vec3& nearest, const vec3& extents) const {
  if (!query_) return 0;
  // Two results are remembered, enough for both ends of a path, so repeating a query finds both. A
  // zero ref marks an empty entry.
  for (const Nearest& n : nearest_)
    if (n.ref && SameBits(n.point, point) && SameBits(n.extents, extents)) {
      nearest = n.nearest;
      return n.ref;
    }
  dtPolyRef ref = 0;
  // Far from the mesh this succeeds with ref 0: the ref is what tells.
  query_->findNearestPoly(&point.x, &extents.x, filter_.get(), &ref, &nearest.x);
  if (ref) {
    nearest_[nearestNext_] = Nearest{point, extents, nearest, ref};
    nearestNext_ = (nearestNext_ + 1) % 2;
  }
  return ref;
}

bool NavSystem::SamplePosition(const vec3& point, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is refused as well.
  if (!(maxDistance > 0)) return false;
  vec3 nearest;
  if (!FindNearest(point, nearest, vec3(maxDistance))) return false;
  const float d = glm::distance(point, nearest);
  // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point off
  // by 0.9 along two axes is about 1.27 away and is rejected.
  if (d > maxDistance) return false;
  hit = NavMeshHit{nearest, d, true};
  return true;
}

bool NavSystem::CalculatePath(const vec3& from, const vec3& to, NavMeshPath& path, bool withCorners) const {
  path.ClearCorners();
  vec3 start, end;
  const dtPolyRef startRef = FindNearest(from, start, settings_.queryExtents);
  const dtPolyRef endRef = FindNearest(to, end, settings_.queryExtents);
  if (!startRef || !endRef) return false;
  // Only the status can come from the labels; corners need the real search.
  if (!withCorners && islands_.exact()) {
    path.status = islands_.Connected(startRef, endRef) ? NavMeshPathStatus::PathComplete
                                                       : NavMeshPathStatus::PathPartial;
    return true;
  }
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus st = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return false;
  // An unreachable end still "succeeds": the last polygon tells partial from complete.
  const bool complete = polys[n - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  if (!withCorners) return true;
  // Pulls the end onto the last polygon reached, so the corners of a partial path stop where the
  // path does.
  if (!complete) query_->closestPointOnPoly(polys[n - 1], &end.x, &end.x, nullptr);
  float corners[kMaxPathPolys * 3];
  int nc = 0;
  query_->findStraightPath(&start.x, &end.x, polys, n, corners, nullptr, nullptr, &nc, kMaxPathPolys);
  for (int i = 0; i < nc; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  return true;
}

}  // namespace bh
