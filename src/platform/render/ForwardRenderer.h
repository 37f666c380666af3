#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/MeshData.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProgram.h"

namespace bh {

class Camera;
class Light;
class Material;
class Renderer;
class Texture;

// GL drawing of one camera's view: opaque meshes front to back by material,
// then transparent ones back to front. Needs a current GL context.
class ForwardRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int cameras = 0;
  };

  ForwardRenderer() = default;
  ~ForwardRenderer();
  // Compiles shaders; false (logged) when GL cannot run them.
  bool Init();
  void BeginFrame();
  // Draws `renderers` seen by `cam` into its target; `window` is the window's pixel size.
  void RenderCamera(Camera& cam, const std::vector<Renderer*>& renderers, const Light* sun,
                    const RenderSettings& settings, vec2 window);
  // Drops GPU meshes whose source mesh is gone.
  void Prune();
  const Stats& stats() const { return stats_; }
  // Makes the window the draw target again.
  static void BindWindow();
  static constexpr int kMaxJoints = 64;

 private:
  struct MeshEntry {
    std::weak_ptr<const MeshData> source;
    std::unique_ptr<GpuMesh> gpu;
  };
  struct DrawItem {
    Renderer* renderer;
    GpuMesh* mesh;
    SubMesh sub;
    Material* material;
    float depth;
  };
  GpuMesh* MeshFor(const std::shared_ptr<const MeshData>& m);
  void Collect(Camera& cam, const std::vector<Renderer*>& renderers, const glm::mat4& view);
  void Draw(const DrawItem& item);
  void SetFrameUniforms(ShaderProgram& p, const glm::mat4& view, const glm::mat4& proj, const Light* sun,
                        const RenderSettings& settings);
  unsigned WhiteTexture();

  ShaderProgram rigid_, skinned_;
  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::vector<DrawItem> opaque_, transparent_;
  unsigned white_ = 0;
  Stats stats_;
};

}  // namespace bh
