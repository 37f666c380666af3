#pragma once
#include <string>

namespace bh {

class RenderQuality;

// What one draw needs from the lit shader. Each combination is its own
// program: branches on uniforms cost a software rasteriser both sides.
struct LitVariant {
  bool skinned = false;
  bool unlit = false;
  bool normalMap = false;
  bool roughnessMap = false;
  bool worldUv = false;
  bool shadowed = false;  // the pass has a shadow map
  bool glossy = false;    // a sun highlight (smooth or roughness-mapped surfaces)
  int lights = 0;  // point and spot lights on the object
  bool textured = false;  // an albedo texture (else the colour alone: no sample a pixel)
  bool fog = false;       // the scene's fog is on
  bool skyFog = false;    // and takes the sky's colour
  bool bakedLight = false;  // the mesh's vertices carry the static lamps' light
  unsigned key() const {
    return unsigned(skinned) | unsigned(unlit) << 1 | unsigned(normalMap) << 2 | unsigned(roughnessMap) << 3 |
           unsigned(worldUv) << 4 | unsigned(shadowed) << 5 | unsigned(glossy) << 6 | unsigned(lights) << 7 |
           unsigned(textured) << 10 | unsigned(fog) << 11 | unsigned(skyFog) << 12 |
           unsigned(bakedLight) << 13;
  }
};

// GLSL of the forward renderer, written once for GLSL 330 core and ES 300.
// Quality features are compiled in or out by defines, so the "low" quality
// runs exactly the old, cheap shader.
class LitShaderSource {
 public:
  static std::string Defines(const RenderQuality& q, const LitVariant& v, int maxJoints);
  static const char* Vertex();        // meshes, also for the shadow pass
  static const char* Fragment();      // lit / unlit surfaces
  static const char* DepthFragment(); // shadow pass
  static const char* SkyVertex();     // full-screen triangle at the far plane
  static const char* SkyFragment();
};

}  // namespace bh
