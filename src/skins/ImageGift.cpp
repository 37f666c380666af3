/*
 * Gives the popup's camera a texture to film into and shows that same texture in an image, then
 * removes the popup when it is closed.
 */
#include "skins/ImageGift.h"

#include "state/ClickSound.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/MethodBinding.h"

BH_COMPONENT(ImageGift) {
  r.Field("_Camera", &ImageGift::_Camera).Field("_RawImage", &ImageGift::_RawImage).Field("_ImageGift", &ImageGift::_ImageGift);
}
BH_METHOD(ImageGift, _Close);

void ImageGift::Awake() {
  _RenderTexture = bh::RenderTexture::Create(kWidth, kHeight, "ScreenMemory");
  if (_Camera) _Camera->targetTexture = _RenderTexture;
  if (_RawImage) _RawImage->sprite = _RenderTexture;
}

void ImageGift::_Close() {
  // Played through the loader, because this object is removed on the next line.
  ClickSound::PlayOnLoader(*this);
  bh::Remove(gameObject());
}
