#pragma once
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace bh {

// A sprite (or a plain colour when there is none) filling its rectangle.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool preserveAspect = false;

  void Populate(UiBatch& batch, const UiRect& rect, float scale) override;
};

}  // namespace bh
