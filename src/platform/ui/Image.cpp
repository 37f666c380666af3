/*
 * Emits one quad per image, either a solid colour or the sprite, optionally shrunk to keep its
 * proportions.
 */
#include "platform/ui/Image.h"

namespace bh {

BH_COMPONENT(Image) {
  r.Inherit<Graphic>();
  r.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
}

void Image::Populate(UiBatch& batch, const UiRect& rect, float) {
  // Leaving early for an empty sprite also keeps the aspect division below away from zero.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
    batch.AddQuad(rect.min, rect.max, vec2(0), vec2(1), drawColor(), UiFill::Solid);
    return;
  }
  UiRect r = rect;
  if (preserveAspect) {
    float aspect = float(sprite->width) / float(sprite->height);
    vec2 s = r.size();
    // The largest box of the sprite's shape that fits: aspect 2 in 300 by 100 gives 200 by 100,
    // centred.
    vec2 fit = s.x / s.y > aspect ? vec2(s.y * aspect, s.y) : vec2(s.x, s.x / aspect);
    r = {r.center() - fit * 0.5f, r.center() + fit * 0.5f};
  }
  // Texture rows run from the top at v = 0 unless the texture is a render target.
  vec2 uv0 = sprite->bottomUp() ? vec2(0, 0) : vec2(0, 1);
  vec2 uv1 = sprite->bottomUp() ? vec2(1, 1) : vec2(1, 0);
  batch.AddQuad(r.min, r.max, uv0, uv1, drawColor(), UiFill::Texture, UiTextureRef{sprite.get(), -1});
}

}  // namespace bh
