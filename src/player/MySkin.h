#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "state/WornSkin.h"

// Puts the worn skin's materials on the player model (slots legs, body, head)
// and hides the head in first-person view.
// The worn paths themselves are WornSkin's shared fields.
class MySkin : public bh::Component, public WornSkin {
 public:

  bh::Ref<bh::SkinnedMeshRenderer> _SkinnedMeshRenderer;
  std::shared_ptr<bh::Material> _hideHead;

  static constexpr float kSubscribeDelay = 0.5f;

  void Start() override;
  void ChangeMySkin(const std::any& data = {});
  void HideHead(const std::any& data = {});
  void ShowHead(const std::any& data = {});
  std::shared_ptr<bh::Material> LoadMaterial(const std::string& _name);

 private:
  bh::Coroutine SubscribeLater();
  void Apply(std::shared_ptr<bh::Material> head);
};
