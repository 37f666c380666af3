#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiBatch.h"

namespace bh {

// Text standing in the world on the object's XY plane, read from behind
// (its forward axis points away from the reader). Drawn after the scene, with
// depth test, so walls hide it.
class TextMesh : public Component {
 public:
  std::string text;
  std::string font = "Arial.ttf";
  int fontSize = 48;            // raster size in pixels
  float characterSize = 0.25f;  // world height of one em
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlign alignment = TextAlign::Center;
  vec4 color{1, 1, 1, 1};
  bool richText = true;
  bool faceCamera = false;  // turn to face the main camera every frame

  void LateUpdate() override;
  // World quads of the glyphs.
  void Populate(UiBatch& batch);
  const TextLayoutResult& Layout();

 private:
  std::string cachedText_, cachedFont_;
  int cachedSize_ = -1;
  int cachedAlign_ = -1;
  bool cachedRich_ = false;
  TextLayoutResult layout_;
};

}  // namespace bh
