#include "platform/render/LitShaderSource.h"

#include "platform/render/RenderQuality.h"

namespace bh {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
#ifdef SKINNED
uniform mat4 uJoints[MAX_JOINTS];
#endif
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
out vec3 vWorld;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 n = aNormal;
#ifdef SKINNED
  mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
              aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 world = uModel * p;
  vec4 view = uView * world;
  vNormal = uNormalMatrix * n;
  vUv = aUv;
  vDepth = view.z;
  vWorld = world.xyz;
  gl_Position = uProj * view;
}
)";

// Shared by the sky and the fog: the horizon band is wide, the zenith narrow.
#define SKY_COLOR                                                   \
  "uniform vec3 uSkyTop;\n"                                         \
  "uniform vec3 uSkyHorizon;\n"                                     \
  "uniform vec3 uSkyBottom;\n"                                      \
  "vec3 skyColor(vec3 dir) {\n"                                     \
  "  float t = sqrt(min(1.0, abs(dir.y)));\n"                       \
  "  return mix(uSkyHorizon, dir.y >= 0.0 ? uSkyTop : uSkyBottom, t);\n" \
  "}\n"

const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUnlit;
uniform float uWorldUv;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform vec3 uCamPos;
out vec4 fragColor;
)" SKY_COLOR R"(
#ifdef SKY
uniform int uSkyOn;
#endif

#ifdef LINEAR
uniform float uRoughness;
uniform float uExposure;
uniform sampler2D uRoughMap;
uniform int uHasRoughMap;
vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
// Identity below the knee, so authored colours stay; highlights roll off.
vec3 toneMap(vec3 c) {
  const float k = 0.8;
  vec3 over = max(c - k, 0.0);
  return min(c, vec3(k)) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));
}
vec3 toDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }
#else
vec3 toLinear(vec3 c) { return c; }
#endif

#ifdef NORMAL_MAPS
uniform sampler2D uNormalMap;
uniform int uHasNormalMap;
// Tangent frame from screen derivatives: no tangents in the vertex data.
vec3 perturb(vec3 n, vec2 uv) {
  vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float s = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  return normalize(mat3(t * s, b * s, n) * m);
}
#endif

#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec4 uShadow;  // strength, texel size, depth bias, normal offset
uniform float uShadowDistance;
float sunShadow(vec3 n) {
  if (uShadow.x <= 0.0) return 1.0;
  vec4 sp = uShadowMatrix * vec4(vWorld + n * uShadow.w, 1.0);
  vec3 s = sp.xyz / sp.w * 0.5 + 0.5;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  // Four filtered taps: a 3x3-texel percentage-closer kernel.
  float h = uShadow.y * 0.5, z = s.z - uShadow.z;
  float lit = texture(uShadowMap, vec3(s.xy + vec2(-h, -h), z)) + texture(uShadowMap, vec3(s.xy + vec2(h, -h), z)) +
              texture(uShadowMap, vec3(s.xy + vec2(-h, h), z)) + texture(uShadowMap, vec3(s.xy + vec2(h, h), z));
  lit *= 0.25;
  // Fade out towards the far end of the covered range instead of a hard edge.
  lit = mix(lit, 1.0, clamp((vDepth - 0.8 * uShadowDistance) / (0.2 * uShadowDistance), 0.0, 1.0));
  return mix(1.0 - uShadow.x, 1.0, lit);
}
#endif

#if MAX_LIGHTS > 0
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];   // xyz position, w range
uniform vec3 uLightCol[MAX_LIGHTS];   // colour times intensity
uniform vec4 uLightSpot[MAX_LIGHTS];  // xyz direction, w cos of the half cone (-2: point light)
vec3 localLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < MAX_LIGHTS; ++i) {
    if (i >= uLightCount) break;
    vec3 l = uLightPos[i].xyz - vWorld;
    float d = length(l);
    l /= max(d, 1e-4);
    // Inverse square, windowed to reach exactly zero at the range.
    float w = clamp(1.0 - pow(d / uLightPos[i].w, 4.0), 0.0, 1.0);
    float att = w * w / (1.0 + d * d);
    if (uLightSpot[i].w > -1.5) {
      float c = uLightSpot[i].w;
      att *= smoothstep(c, mix(c, 1.0, 0.3), dot(-l, uLightSpot[i].xyz));
    }
    sum += uLightCol[i] * att * max(dot(n, l), 0.0);
  }
  return sum;
}
#endif

vec2 surfaceUv(vec3 n) {
  if (uWorldUv <= 0.0) return vUv;
  // Box projection on the face's main axis; v runs down the walls like the images.
  vec3 a = abs(n);
  vec2 uv = a.x > a.y && a.x > a.z ? vec2(vWorld.z, -vWorld.y) : (a.y > a.z ? vWorld.xz : vec2(vWorld.x, -vWorld.y));
  return uv * uWorldUv;
}

void main() {
  vec3 gn = normalize(vNormal);
  vec2 uv = surfaceUv(gn);
  vec4 base = uColor * texture(uTex, uv);
  vec3 albedo = toLinear(base.rgb);
  vec3 c = albedo;
  if (uUnlit == 0) {
    vec3 n = gn;
#ifdef NORMAL_MAPS
    if (uHasNormalMap != 0) n = perturb(gn, uv);
#endif
    // Sky-ish ambient from above, darker from below: keeps box faces apart.
    float sky = mix(0.7, 1.1, 0.5 + 0.5 * n.y);
    float ndl = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
    vec3 sun = uLightColor * ndl * sunShadow(gn);
#else
    vec3 sun = uLightColor * ndl;
#endif
    vec3 light = uAmbient * sky + sun;
#if MAX_LIGHTS > 0
    light += localLights(n);
#endif
    c = albedo * light;
#ifdef LINEAR
    float r = uRoughness * (uHasRoughMap != 0 ? texture(uRoughMap, uv).r : 1.0);
    vec3 h = normalize(normalize(uCamPos - vWorld) - uLightDir);
    c += sun * pow(max(dot(n, h), 0.0), exp2(9.0 * (1.0 - r) + 1.0)) * (1.0 - r) * 0.4;
#endif
  }
  c += uEmission;
#ifdef LINEAR
  c = toDisplay(uUnlit == 0 ? toneMap(c * uExposure) : c);
#endif
  if (uFog.z > 0.5) {
    // Fog mixes on screen colours, so fog distances read the same in every quality.
    float f = clamp((uFog.y - vDepth) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    vec3 fogColor = uFogColor;
#ifdef SKY
    if (uSkyOn != 0) fogColor = skyColor(normalize(vWorld - uCamPos));
#endif
    c = mix(fogColor, c, f);
  }
  fragColor = vec4(c, base.a);
}
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // Clockwise, the front faces' winding here.
  vec2 p = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = "in vec2 vNdc;\nuniform mat4 uInvViewProj;\nuniform vec3 uCamPos;\nout vec4 fragColor;\n" SKY_COLOR R"(
void main() {
  vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  fragColor = vec4(skyColor(normalize(w.xyz / w.w - uCamPos)), 1.0);
}
)";

}  // namespace

std::string LitShaderSource::Defines(const RenderQuality& q, bool skinned, int maxJoints) {
  std::string d;
  if (skinned) d += "#define SKINNED 1\n#define MAX_JOINTS " + std::to_string(maxJoints) + "\n";
  if (q.linearLighting) d += "#define LINEAR 1\n";
  if (q.normalMaps) d += "#define NORMAL_MAPS 1\n";
  if (q.shadows) d += "#define SHADOWS 1\n";
  if (q.sky) d += "#define SKY 1\n";
  d += "#define MAX_LIGHTS " + std::to_string(q.lightsPerObject) + "\n";
  return d;
}

const char* LitShaderSource::Vertex() { return kVertex; }
const char* LitShaderSource::Fragment() { return kFragment; }
const char* LitShaderSource::DepthFragment() { return kDepthFragment; }
const char* LitShaderSource::SkyVertex() { return kSkyVertex; }
const char* LitShaderSource::SkyFragment() { return kSkyFragment; }

}  // namespace bh
