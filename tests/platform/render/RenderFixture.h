#pragma once
// Engines for render tests: headless, or with an offscreen SDL window and GL context.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace bh::test {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto win = SdlWindow::Create("render test", 320, 240, false);
    if (!win) GTEST_SKIP() << "no offscreen GL window";
    EngineConfig cfg;
    cfg.window = std::move(win);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    engine = MakeEngine(std::string("render_") + info->name(), std::move(cfg));
    render = engine->GetSystem<RenderSystem>();
  }
  void TearDown() override { engine.reset(); }

  // A camera at the origin looking along +Z into a small render texture.
  Camera* MakeCamera(vec4 clear = vec4(0, 0, 1, 1), int size = 64) {
    GameObject* go = engine->CreateGameObject("Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = clear;
    cam->fieldOfView = 60;
    cam->targetTexture = RenderTexture::Create(size, size, "test");
    return cam;
  }
  MeshRenderer* MakeShape(const std::string& mesh, vec3 pos, vec4 color, vec3 scale = vec3(1)) {
    GameObject* go = engine->CreateGameObject(mesh);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(Material::Create(color, true));
    return r;
  }
  // RGBA of a pixel of the camera's texture after one frame, (0, 0) the bottom left.
  uint32_t PixelAfterFrame(Camera* cam, int x, int y) {
    engine->Step(1.0f / 60);
    auto img = cam->targetTexture->ReadPixels();
    return img->PixelAt(x, img->height - 1 - y);
  }

  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
};

inline uint32_t Rgba(int r, int g, int b, int a = 255) {
  return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | uint32_t(a);
}
inline int Channel(uint32_t px, int i) { return int(px >> (24 - 8 * i)) & 0xff; }

}  // namespace bh::test
