#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"

// The popup after a purchase: the bought skin's picture over what its own
// camera films.
class ImageGift : public bh::Component {
 public:
  static constexpr int kWidth = 1920, kHeight = 1080;

  bh::Ref<bh::Camera> _Camera;
  bh::Ref<bh::Image> _RawImage;
  bh::Ref<bh::Image> _ImageGift;
  std::shared_ptr<bh::RenderTexture> _RenderTexture;

  void Awake() override;
  void _Close();
};
