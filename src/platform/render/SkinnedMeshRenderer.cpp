/*
 * Bends a mesh by following child objects that stand for the joints of the model's skin.
 * EnsureBones finds or creates those objects, and jointMatrices turns their current transforms
 * into skinning matrices, calling EnsureBones first. Bounds uses the same matrices to move one
 * precomputed box for each joint, so the box follows the pose without visiting every vertex.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <functional>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bh {

BH_COMPONENT(SkinnedMeshRenderer) { r.Inherit<Renderer>(); }

namespace {
// Searches depth first and never returns the start object itself; with duplicate names the first
// one met wins.
Transform* FindDescendant(Transform* t, const std::string& name) {
  for (Transform* c : t->children()) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* f = FindDescendant(c, name)) return f;
  }
  return nullptr;
}
}  // namespace

void SkinnedMeshRenderer::Awake() { EnsureBones(); }

void SkinnedMeshRenderer::SetModel(std::shared_ptr<Model> m) {
  model = std::move(m);
  EnsureBones();
}

// Uses the skin of the node that holds the mesh, or the model's first skin if that node names
// none. Null means the mesh is treated as rigid.
const Model::Skin* SkinnedMeshRenderer::skin() const {
  if (!model) return nullptr;
  int node = model->NodeOfMesh(meshIndex);
  int s = node >= 0 ? model->nodes[std::size_t(node)].skin : -1;
  if (s < 0 && !model->skins.empty()) s = 0;
  return s >= 0 && s < int(model->skins.size()) ? &model->skins[std::size_t(s)] : nullptr;
}

Transform* SkinnedMeshRenderer::FindOrCreateNode(int node) {
  const Model::Node& n = model->nodes[std::size_t(node)];
  if (Transform* t = FindDescendant(transform(), n.name)) return t;
  // Parents are made first by recursion, so the joints keep the model's hierarchy. A root node, or
  // one whose parent carries a mesh, hangs directly below this object.
  Transform* parent = n.parent >= 0 && model->nodes[std::size_t(n.parent)].mesh < 0 ? FindOrCreateNode(n.parent)
                                                                                     : transform();
  if (Transform* t = FindDescendant(parent, n.name)) return t;
  GameObject* go = engine().CreateGameObject(n.name, parent);
  Transform* t = go->transform();
  t->SetLocalPosition(n.position);
  t->SetLocalRotation(n.rotation);
  t->SetLocalScale(n.scale);
  go->SetLayer(gameObject()->layer());
  return t;
}

void SkinnedMeshRenderer::EnsureBones() {
  // Joint objects are looked up again when the model changes or one of them is gone. An empty list
  // for the same model counts as done, so a model without a skin is not searched each time.
  if (bonesFor_ == model.get() && (bones_.empty() || std::all_of(bones_.begin(), bones_.end(), [](auto& b) { return bool(b); })))
    return;
  bonesFor_ = model.get();
  bones_.clear();
  const Model::Skin* s = skin();
  if (!s) return;
  for (int j : s->joints) {
    if (j < 0 || j >= int(model->nodes.size())) {
      // The empty entry keeps later joints at their index, which must match inverseBind and the
      // joint numbers in the vertices.
      bones_.emplace_back(nullptr);
      continue;
    }
    bones_.emplace_back(FindOrCreateNode(j));
  }
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::jointMatrices() {
  EnsureBones();
  const Model::Skin* s = skin();
  joints_.clear();
  if (!s) return joints_;
  // Read from right to left, each product takes a vertex from the bind pose into joint space, out
  // to the world by the joint's current pose, and back into this object's space. drawMatrix can
  // then be applied as for a rigid mesh. Missing joints keep the identity.
  const glm::mat4 toMesh = transform()->worldToLocal();
  joints_.resize(bones_.size(), glm::mat4(1));
  for (std::size_t j = 0; j < bones_.size(); ++j)
    if (Transform* b = bones_[j].Get()) joints_[j] = toMesh * b->localToWorld() * s->inverseBind[j];
  return joints_;
}

void SkinnedMeshRenderer::BuildJointBounds(const MeshData& m) {
  jointBoundsOf_ = &m;
  jointBounds_.assign(bones_.size(), Bounds{});
  jointHasVerts_.assign(bones_.size(), false);
  for (std::size_t v = 0; v < m.positions.size() && v < m.joints.size(); ++v) {
    // Finds the slot with the largest weight; a tie keeps the earlier one. Weights (0.2, 0.5, 0.3,
    // 0) give k = 1, so the vertex counts only towards its second joint.
    const vec4& w = m.weights[v];
    int k = 0;
    for (int i = 1; i < 4; ++i)
      if (w[i] > w[k]) k = i;
    std::size_t j = m.joints[v][k];
    if (j >= jointBounds_.size()) continue;
    if (!jointHasVerts_[j]) jointBounds_[j] = Bounds{m.positions[v], m.positions[v]};
    else jointBounds_[j].Encapsulate(m.positions[v]);
    jointHasVerts_[j] = true;
  }
}

Bounds SkinnedMeshRenderer::bounds() {
  auto m = sharedMesh();
  if (!m || m->joints.empty() || !skin()) return Renderer::bounds();
  const auto& joints = jointMatrices();
  // The boxes are in the bind pose, so they stay valid while the joints move and are rebuilt only
  // for another mesh or joint count.
  if (jointBoundsOf_ != m.get() || jointBounds_.size() != joints.size()) BuildJointBounds(*m);
  const glm::mat4 world = drawMatrix();
  Bounds out;
  bool any = false;
  for (std::size_t j = 0; j < joints.size(); ++j) {
    if (!jointHasVerts_[j]) continue;
    Bounds b = TransformBounds(jointBounds_[j], world * joints[j]);
    if (!any) out = b;
    else out.Encapsulate(b);
    any = true;
  }
  // If no joint owns a vertex, the box of the unbent mesh is used.
  return any ? out : Renderer::bounds();
}

}  // namespace bh
