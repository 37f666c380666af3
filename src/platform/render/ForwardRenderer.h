#pragma once
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/MeshData.h"
#include "platform/render/LitShaderSource.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/InstanceBuffer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace bh {

class Camera;
class Frustum;
class Light;
class Material;
class Renderer;
class Texture;

// The lights of a frame: the sun (may be null) and the point and spot lights.
struct SceneLights {
  const Light* sun = nullptr;
  std::vector<const Light*> local;
};

// GL drawing of one camera's view: the sun's shadow map, then opaque meshes
// grouped by shader, surface and mesh (front to back within a group), the sky,
// then transparent ones back to front. Objects outside the view are skipped.
// A run of opaque rigid draws that differ only in matrix and colour is one
// instanced draw call. Needs a current GL context.
class ForwardRenderer {
 public:
  struct Stats {
    int drawCalls = 0;        // camera passes
    int shadowDrawCalls = 0;  // shadow map passes
    int culled = 0;           // objects outside a camera's view
    long long triangles = 0;  // triangles sent by camera passes (instances counted)
    int cameras = 0;
  };

  ForwardRenderer() = default;
  ~ForwardRenderer();
  // Compiles shaders for the quality; false (logged) when GL cannot run them.
  bool Init(const RenderQuality& quality = RenderQuality{});
  const RenderQuality& quality() const { return quality_; }
  void BeginFrame();
  // Draws `renderers` seen by `cam` into its target; window cameras draw into
  // `windowFbo` (0: the window itself) of `window` pixels, which `upscale`
  // times as many window pixels show (a capped frame scaled up).
  void RenderCamera(Camera& cam, const std::vector<Renderer*>& renderers, const SceneLights& lights,
                    const RenderSettings& settings, vec2 window, unsigned windowFbo = 0, float upscale = 1);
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
  struct Candidate {
    Renderer* renderer;
    GpuMesh* mesh;
    Bounds bounds;
    glm::mat4 model;
    float depth;  // view depth of its origin (transparent order)
    float near2;  // squared distance from the camera to its bounds' centre (opaque order)
    const std::vector<glm::mat4>* joints;  // null for rigid meshes
  };
  struct DrawItem {
    const Candidate* source;
    SubMesh sub;
    Material* material;
    std::array<const Light*, RenderQuality::kMaxLights> lights{};
    int lightCount = 0;
    ShaderProgram* program = nullptr;
  };
  struct Variant {
    ShaderProgram program;
    bool ok = false;
    int frameSet = -1;  // camera pass whose uniforms it holds
  };
  struct PassUniforms {
    glm::mat4 view, proj;
    vec3 camPos;
    const Light* sun;
    const RenderSettings* settings;
    bool shadowed;
    float pixelAngle;  // radians a pixel spans, vertically
  };
  // What the last draw left bound, so repeated state is not set again.
  struct DrawState {
    ShaderProgram* program = nullptr;
    const Material* material = nullptr;
    const GpuMesh* mesh = nullptr;
    std::array<const Light*, RenderQuality::kMaxLights> lights{};
    int lightCount = -1;
  };

  GpuMesh* MeshFor(const std::shared_ptr<const MeshData>& m);
  void Gather(Camera& cam, const std::vector<Renderer*>& renderers, const glm::mat4& view);
  void Collect(const Frustum& view, const SceneLights& lights, bool shadowed);
  ShaderProgram* ProgramFor(const LitVariant& v);
  bool EnsureDepthShaders();
  bool EnsureSky();
  void OrderRunsNearestFirst();
  // The strongest lights on `b`; `baked`: leaves out those already in its vertices.
  void PickLights(const Bounds& b, const SceneLights& lights, bool baked, DrawItem& item) const;
  bool ShadowPass(Camera& cam, float aspect, const SceneLights& lights, const RenderSettings& s);
  void DrawShadowCasters(const Frustum& lightView);
  // How many items from `first` one draw call can take (1 without instancing).
  std::size_t RunAt(const std::vector<DrawItem>& items, std::size_t first, bool surfaces) const;
  // Instance data of `items` after those already in the buffer.
  void AddInstances(const std::vector<DrawItem>& items);
  // Draws `items` in runs; their instances start at `instanceBase`.
  void DrawList(const std::vector<DrawItem>& items, std::size_t instanceBase, DrawState& st);
  void Draw(const DrawItem& item, std::size_t instance, int count, DrawState& st);
  // Counts a draw call; every `flushDraws` of them the driver starts on what it has.
  void CountDraw();
  void DrawSky(const glm::mat4& view, const glm::mat4& proj, vec3 camPos, const RenderSettings& s);
  void BindMaterial(ShaderProgram& p, const Material& m);
  void BindTexture(int unit, Texture* t, bool smooth, bool mips, unsigned fallback);
  void SetLights(ShaderProgram& p, const DrawItem& item);
  void SetFrameUniforms(ShaderProgram& p, const PassUniforms& u);
  vec3 Linear(vec3 c) const;
  void SetMipFilter(bool smooth) const;
  void PlainFilter(bool smooth) const;
  vec4 MeanColor(const std::shared_ptr<Texture>& t);
  unsigned WhiteTexture();
  unsigned FlatNormalTexture();
  static unsigned OnePixelTexture(const uint8_t rgba[4]);

  RenderQuality quality_;
  std::unordered_map<unsigned, std::unique_ptr<Variant>> variants_;
  ShaderProgram depthRigid_, depthSkinned_;
  ShaderProgram sky_;
  PassUniforms pass_{};
  int passId_ = 0;
  unsigned skyVao_ = 0;
  ShadowMap shadow_;
  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::vector<Candidate> candidates_;
  std::vector<DrawItem> opaque_, transparent_, casters_, reordered_;
  InstanceBuffer instances_;
  unsigned white_ = 0, flatNormal_ = 0;
  std::unordered_map<const Texture*, std::pair<std::weak_ptr<Texture>, vec4>> means_;
  float anisotropy_ = 1;  // smooth textures' anisotropic filtering, 1 = off
  Stats stats_;
  int sinceFlush_ = 0;
};

}  // namespace bh
