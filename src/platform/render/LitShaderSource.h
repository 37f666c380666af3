#pragma once
#include <string>

namespace bh {

class RenderQuality;

// GLSL of the forward renderer, written once for GLSL 330 core and ES 300.
// Quality features are compiled in or out by defines, so the "low" quality
// runs exactly the old, cheap shader.
class LitShaderSource {
 public:
  static std::string Defines(const RenderQuality& q, bool skinned, int maxJoints);
  static const char* Vertex();        // meshes, also for the shadow pass
  static const char* Fragment();      // lit / unlit surfaces
  static const char* DepthFragment(); // shadow pass
  static const char* SkyVertex();     // full-screen triangle at the far plane
  static const char* SkyFragment();
};

}  // namespace bh
