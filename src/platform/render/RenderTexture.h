#pragma once
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/render/Texture.h"

namespace bh {

// An off-screen colour (RGBA8) and 24-bit depth target for cameras. Without a
// GL context it keeps a CPU image that headless frames fill with the camera's
// clear colour, so read-back code paths still run.
class RenderTexture : public Texture {
 public:
  RenderTexture(int w, int h, std::string name = "");
  ~RenderTexture() override;
  static std::shared_ptr<RenderTexture> Create(int w, int h, std::string name = "") {
    return std::make_shared<RenderTexture>(w, h, std::move(name));
  }

  std::string name;

  // Binds it as the draw target (creating the GL objects); false without GL.
  bool Bind();
  unsigned GlId() override;
  bool bottomUp() const override { return glFbo_ != 0; }
  // Redrawn every frame: a mipmap chain would always be stale.
  void EnsureMipmaps() override {}
  // The rendered pixels as a new image, top row first. Reads GL when there is a
  // context, else the CPU image.
  std::shared_ptr<Texture> ReadPixels();
  // Headless stand-in for drawing: fills the CPU image.
  void FillCpu(vec4 color);

 private:
  bool EnsureGl();
  unsigned glFbo_ = 0, glDepth_ = 0;
};

}  // namespace bh
