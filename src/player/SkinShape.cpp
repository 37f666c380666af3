/*
 * Gives the model extra parts and bone proportions to match the materials it wears. Each frame
 * LateUpdate turns the material in each slot into a shape path and rebuilds when those paths
 * change. A rebuild first undoes the last one, then moves parts from temporary shape instances
 * onto the model's bones. restScales_ and parts_ hold what Clear needs for that undo, so every
 * change to the skeleton has to be recorded there.
 */
#include "player/SkinShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

BH_COMPONENT(SkinShape) {
  r.Field("_SkinnedMeshRenderer", &SkinShape::_SkinnedMeshRenderer)
      .Field("_skinFolder", &SkinShape::_skinFolder)
      .Field("_shapeFolder", &SkinShape::_shapeFolder)
      .Field("_shape", &SkinShape::_shape);
}

namespace {
// Indexed by material slot, so the order must match the one MySkin sets; the names are also the
// group names inside a shape.
const char* const kSlotNames[SkinShape::kSlots] = {"legs", "body", "head"};

// Walks the whole subtree with an explicit stack, including the top object.
void SetLayerBelow(bh::Transform* t, int layer) {
  std::vector<bh::Transform*> open{t};
  while (!open.empty()) {
    bh::Transform* x = open.back();
    open.pop_back();
    x->gameObject()->SetLayer(layer);
    for (bh::Transform* c : x->children()) open.push_back(c);
  }
}
// A bone is made at most four times bigger or smaller; nonsense reads as 1.
bh::vec3 Proportion(bh::vec3 k) {
  for (int i = 0; i < 3; ++i) k[i] = std::isfinite(k[i]) ? std::clamp(k[i], 0.25f, 4.0f) : 1.0f;
  return k;
}
}  // namespace

bh::SkinnedMeshRenderer* SkinShape::Renderer() {
  if (!_SkinnedMeshRenderer) _SkinnedMeshRenderer = GetComponent<bh::SkinnedMeshRenderer>();
  return _SkinnedMeshRenderer.Get();
}

std::string SkinShape::ShapeOf(const bh::Material* m) const {
  if (!_shape.empty()) return _shape;
  // The path must start with the skin folder: with folders "A/" and "B/", "A/x" becomes "B/x",
  // while "C/x" gives no shape.
  if (!m || _skinFolder.empty() || m->path.rfind(_skinFolder, 0) != 0) return "";
  return _shapeFolder + m->path.substr(_skinFolder.size());
}

// Checked every frame before drawing: a skin put on in Update shows its shape
// in the same frame (the shop films its preview right after).
void SkinShape::LateUpdate() {
  bh::SkinnedMeshRenderer* r = Renderer();
  if (!r) return;
  if (r->enabled() != shown_) Show(r->enabled());
  if (!shown_) return;  // a hidden model (a shop preview not in use) takes its shape when shown
  std::array<const bh::Material*, kSlots> now{};
  for (std::size_t i = 0; i < kSlots; ++i) now[i] = r->MaterialFor(int(i)).get();
  // Comparing pointers is cheap enough for every frame and avoids building path strings while
  // nothing changes.
  if (built_ && now == worn_) return;
  worn_ = now;
  std::array<std::string, kSlots> shapes;
  for (std::size_t i = 0; i < kSlots; ++i) shapes[i] = ShapeOf(now[i]);
  // Different materials can lead to the same shapes, as when _shape is set, and then the parts
  // stay.
  if (built_ && shapes == shapes_) return;
  shapes_ = std::move(shapes);
  built_ = true;
  Rebuild(*r);
}

void SkinShape::Show(bool on) {
  shown_ = on;
  for (auto& p : parts_)
    if (bh::GameObject* g = p.Get()) g->SetActive(on);
}

void SkinShape::Clear() {
  for (auto& p : parts_)
    if (bh::GameObject* g = p.Get()) bh::Remove(g);
  parts_.clear();
  // Without this, scales would multiply again on each rebuild.
  for (auto& [name, bone] : restScales_)
    if (bh::Transform* t = bone.first.Get()) t->SetLocalScale(bone.second);
  restScales_.clear();
}

bh::Transform* SkinShape::Bone(bh::SkinnedMeshRenderer& r, const std::string& name) const {
  for (const auto& b : r.bones())
    if (b && b->gameObject()->name() == name) return b.Get();
  return nullptr;
}

void SkinShape::Rebuild(bh::SkinnedMeshRenderer& r) {
  Clear();
  std::map<std::string, bh::GameObject*> shapes;  // one instance a shape, shared by its slots
  for (std::size_t i = 0; i < kSlots; ++i) {
    const std::string& path = shapes_[i];
    // A skin without a shape file is normal and leaves that slot plain.
    if (path.empty() || !engine().resources().Exists(path, "", ".prefab.json")) continue;
    // The emplace is fresh once per path; a failed instance stays null and is not tried again for
    // the next slot.
    auto [it, fresh] = shapes.emplace(path, nullptr);
    if (fresh) it->second = engine().Instantiate(path);
    if (!it->second) continue;
    if (bh::Transform* group = it->second->transform()->Find(kSlotNames[i])) TakeGroup(r, group);
  }
  // The wanted parts hang on the model's bones by now, so what goes is the emptied shells.
  for (auto& [path, shape] : shapes)
    if (shape) bh::Remove(shape);
}

void SkinShape::TakeGroup(bh::SkinnedMeshRenderer& r, bh::Transform* group) {
  const int layer = gameObject()->layer();
  // An entry in a group is named after the bone it changes; its scale is the factor and its
  // children are the parts.
  const std::vector<bh::Transform*> bones = group->children();
  for (bh::Transform* entry : bones) {
    const std::string& name = entry->gameObject()->name();
    bh::Transform* bone = Bone(r, name);
    if (!bone) {
      bh::Log::Error(gameObject()->name() + ": shape names no bone \"" + name + "\"");
      continue;
    }
    // emplace keeps the first value, so a bone named by two groups still returns to its true rest
    // scale.
    restScales_.emplace(name, std::make_pair(bh::Ref<bh::Transform>(bone), bone->localScale()));
    const bh::vec3 k = Proportion(entry->localScale());
    // Factors build up across groups: 1.5 from one and 2 from another make 3 times the rest size.
    bone->SetLocalScale(bone->localScale() * k);
    // A copy, because SetParent below takes the parts out of the entry's own child list.
    const std::vector<bh::Transform*> parts = entry->children();
    for (bh::Transform* part : parts) {
      if (int(parts_.size()) >= kMaxParts) {
        bh::Log::Error(gameObject()->name() + ": a shape has more than the allowed parts");
        // Ends this group alone; parts already attached stay and are recorded for Clear.
        return;
      }
      part->SetParent(bone, false);  // grows with its bone: a bigger head wears a bigger hat
      // The parts take the model's layer so that they are treated like the body they hang on.
      SetLayerBelow(part, layer);
      parts_.push_back(part->gameObject());
    }
  }
}
