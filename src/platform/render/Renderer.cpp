/*
 * Works out which mesh and materials an object draws and the world box around it. The mesh is
 * looked up lazily: sharedMesh runs Resolve, which repeats the lookup only when one of the content
 * fields has changed, and bounds builds on that result. A mesh given through SetMesh bypasses the
 * fields.
 */
#include "platform/render/Renderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/Primitives.h"

namespace bh {

BH_COMPONENT(Renderer) {
  r.Field("mesh", &Renderer::mesh)
      .Field("model", &Renderer::model)
      .Field("meshIndex", &Renderer::meshIndex)
      .Field("materials", &Renderer::sharedMaterials)
      .Field("sortingOrder", &Renderer::sortingOrder);
}

// All eight corners are needed because after a rotation any of them can be the extreme one. The
// bits of i choose the corner: i = 5 (binary 101) takes max.x, min.y and max.z.
Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
  Bounds out;
  for (int i = 0; i < 8; ++i) {
    vec3 c((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y, (i & 4) ? local.max.z : local.min.z);
    vec3 w = vec3(m * vec4(c, 1));
    if (i == 0) out.min = out.max = w;
    else out.Encapsulate(w);
  }
  return out;
}

// While a non-null mesh is set here, custom_ stops Resolve from replacing it with the one the
// fields name.
void Renderer::SetMesh(std::shared_ptr<const MeshData> m) {
  resolved_ = std::move(m);
  custom_ = resolved_ != nullptr;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
  else sharedMaterials[0] = std::move(m);
}

void Renderer::Resolve() {
  if (custom_) return;
  if (resolvedName_ == mesh && resolvedModel_ == model.get() && resolvedIndex_ == meshIndex) return;
  // The keys are stored before the lookup, so a failed one is logged once and not on every call.
  resolvedName_ = mesh;
  resolvedModel_ = model.get();
  resolvedIndex_ = meshIndex;
  resolved_.reset();
  if (model) {
    // The pointer shares ownership with the model, so holding the mesh keeps the whole model
    // alive.
    if (meshIndex >= 0 && meshIndex < int(model->meshes.size()))
      resolved_ = std::shared_ptr<const MeshData>(model, &model->meshes[std::size_t(meshIndex)]);
    else
      Log::Error(gameObject()->name() + ": model " + model->path + " has no mesh " + std::to_string(meshIndex));
  } else if (!mesh.empty()) {
    resolved_ = Primitives::Get(mesh);
    if (!resolved_) Log::Error(gameObject()->name() + ": unknown mesh \"" + mesh + "\"");
  }
}

std::shared_ptr<const MeshData> Renderer::sharedMesh() {
  Resolve();
  return resolved_;
}

// Submeshes past the end reuse the last slot: with two materials, submesh 3 gets slot 1. The
// renderer's own list wins over the model's, and plain white is the last resort.
std::shared_ptr<Material> Renderer::MaterialFor(std::size_t submesh) const {
  if (!sharedMaterials.empty()) return sharedMaterials[std::min(submesh, sharedMaterials.size() - 1)];
  if (model && meshIndex >= 0 && meshIndex < int(model->meshMaterials.size())) {
    const auto& own = model->meshMaterials[std::size_t(meshIndex)];
    if (!own.empty()) return own[std::min(submesh, own.size() - 1)];
  }
  static const auto fallback = Material::Create(vec4(1));  // never changed
  return fallback;
}

glm::mat4 Renderer::drawMatrix() const { return transform()->localToWorld(); }

Bounds Renderer::bounds() {
  auto m = sharedMesh();
  if (!m || m->positions.empty()) {
    vec3 p = transform()->position();
    return Bounds{p, p};
  }
  return TransformBounds(meshBounds(m), drawMatrix());
}

// The mesh's address is the cache key: the box is computed again only when a different mesh is
// passed in.
const Bounds& Renderer::meshBounds(const std::shared_ptr<const MeshData>& m) {
  if (boundsOf_ != m.get()) {
    meshBounds_ = m->bounds();
    boundsOf_ = m.get();
  }
  return meshBounds_;
}

}  // namespace bh
