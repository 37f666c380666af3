/*
 * Forwards the static queries to the current engine's NavSystem, clearing the caller's result
 * first so that a missing engine or system gives false and no stale hit or corners.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"

namespace bh {
namespace {
NavSystem* Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<NavSystem>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const vec3& point, float maxDistance, NavMeshHit& hit) {
  NavSystem* s = Current();
  hit = NavMeshHit{};
  return s && s->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const vec3& from, const vec3& to, NavMeshPath& path) {
  NavSystem* s = Current();
  path.ClearCorners();
  return s && s->CalculatePath(from, to, path);
}

}  // namespace bh
