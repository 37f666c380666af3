#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

// Gives a character model the shape of the skin each slot wears, not only its
// colours: parts on its bones (hats, ears, a backpack, a glowing visor) and
// per-bone proportions, from the skin's shape template. It follows the slots'
// materials by itself, so the player, the shop's previews and the talkers all
// change shape with whatever puts a skin on them.
//
// Shape template (NAME.prefab.json): children named after the slots "legs",
// "body", "head"; under each, objects named after bones, whose scale multiplies
// that bone's rest scale and whose children are moved onto the bone as they
// are (local placement kept). A slot takes its group from the shape of the
// material it wears, so the head-hiding material takes the hat away too.
class SkinShape : public bh::Component {
 public:
  bh::Ref<bh::SkinnedMeshRenderer> _SkinnedMeshRenderer;  // unset: the one on this object
  std::string _skinFolder = "Skins/Players/";  // materials here have shapes...
  std::string _shapeFolder = "Skins/Shapes/";  // ...here, under the same name
  std::string _shape;                          // set: this shape whatever the slots wear

  static constexpr std::size_t kSlots = 3;  // legs, body, head
  static constexpr int kMaxParts = 64;      // a shape's parts, bounded: content is not trusted

  void LateUpdate() override;
  // The shape template of a material, or "" for none.
  std::string ShapeOf(const bh::Material* m) const;
  int partCount() const { return int(parts_.size()); }

 private:
  bh::SkinnedMeshRenderer* Renderer();
  void Rebuild(bh::SkinnedMeshRenderer& r);
  void Clear();
  void Show(bool on);
  void TakeGroup(bh::SkinnedMeshRenderer& r, bh::Transform* group);
  bh::Transform* Bone(bh::SkinnedMeshRenderer& r, const std::string& name) const;

  std::array<const bh::Material*, kSlots> worn_{};
  std::array<std::string, kSlots> shapes_;  // a talker's mouth changes its material, not its shape
  bool built_ = false;
  bool shown_ = true;  // the parts show while the model's renderer does (the shop switches previews off)
  std::vector<bh::Ref<bh::GameObject>> parts_;
  std::map<std::string, std::pair<bh::Ref<bh::Transform>, bh::vec3>> restScales_;  // bone -> its scale before
};
