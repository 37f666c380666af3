#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MeshData.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavIslands.h"
#include "platform/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace bh {

class NavMeshAgent;
struct NavMeshData;

// The scene's navigation mesh and its crowd. When a scene loads it bakes the
// colliders marked navigationStatic (or reads the bake from the save folder's
// cache). Agents move in LateStep: after Update has set their destinations,
// once per frame with the scaled delta time.
class NavSystem : public EngineSystem {
 public:
  explicit NavSystem(Engine& engine);
  ~NavSystem() override;
  const char* systemName() const override { return "NavSystem"; }

  void OnSceneUnloading() override;
  void OnSceneLoaded(const nlohmann::json& sceneSettings) override;
  void LateStep(float dt) override;

  // Bakes (or loads) the mesh for the current objects; false when nothing is walkable.
  bool Build(const NavBuildSettings& settings);
  // World triangles of every enabled navigationStatic collider on an active object.
  MeshData CollectGeometry() const;
  bool hasNavMesh() const { return navMesh_ != nullptr; }
  bool lastBuildFromCache() const { return fromCache_; }
  const NavBuildSettings& settings() const { return settings_; }

  bool SamplePosition(const vec3& point, float maxDistance, NavMeshHit& hit) const;
  // withCorners false: the status only, corners left empty.
  bool CalculatePath(const vec3& from, const vec3& to, NavMeshPath& path, bool withCorners = true) const;
  // Nearest mesh point within the query extents; 0 when off the mesh.
  unsigned int FindNearest(const vec3& point, vec3& nearest, const vec3& extents) const;

  // Agents, called by NavMeshAgent as it is switched on and off.
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  dtCrowd* crowd() const { return crowd_.get(); }
  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const;
  const NavIslands& islands() const { return islands_; }

 private:
  bool Install(NavMeshData data);
  void Drop();
  std::filesystem::path CacheFile() const;

  struct Free {
    void operator()(dtNavMesh* p) const;
    void operator()(dtNavMeshQuery* p) const;
    void operator()(dtCrowd* p) const;
  };
  Engine& engine_;
  NavBuildSettings settings_;
  std::unique_ptr<NavMeshData> data_;  // owns the tile memory Detour points into
  std::unique_ptr<dtNavMesh, Free> navMesh_;
  std::unique_ptr<dtNavMeshQuery, Free> query_;
  std::unique_ptr<dtCrowd, Free> crowd_;
  std::unique_ptr<dtQueryFilter> filter_;
  NavIslands islands_;  // answers status-only path queries
  // The last polygons found for a point (a chaser asks for the same spot
  // twice a frame: its reachability and its destination). The search is a
  // function of the mesh and its arguments alone; a new mesh drops them.
  struct Nearest {
    vec3 point{0}, extents{0}, nearest{0};
    unsigned int ref = 0;
  };
  mutable Nearest nearest_[2];
  mutable int nearestNext_ = 0;
  std::vector<NavMeshAgent*> agents_;
  bool fromCache_ = false;
};

}  // namespace bh
