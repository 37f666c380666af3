/*
 * Turns glTF text into a Model: meshes with their submeshes and materials, a node tree, skins and
 * animation clips, with geometry and transforms mirrored in X. LoadFile reads the bytes and hands
 * them to LoadText, which lets tinygltf parse them and then converts meshes, nodes, skins and
 * animations in that order. The order matters, because nodes are checked against the meshes, and
 * skins and channels against the nodes. Accessor reads go through SpanOf, which checks the layout
 * once so that the readers can walk the bytes freely. Broken data throws std::runtime_error, so a
 * caller gets a whole model or none.
 */
#include "platform/render/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

namespace bh {

namespace {

// The value is never the point: initializing this constant at program start is what registers the
// loader. It may run on any thread because LoadFile builds its model from locals alone.
const bool kModelLoader = [] {
  Resources::RegisterLoader<Model>("", ".gltf", [](const std::filesystem::path& file, const std::string&, Resources&) {
    return std::shared_ptr<Resource>(Model::LoadFile(file.string()));
  }, /*anyThread=*/true);
  return true;
}();

// glTF is right-handed; mirroring X gives our left-handed axes.
vec3 MirrorVec(vec3 v) { return vec3(-v.x, v.y, v.z); }
// A rotation axis mirrors the opposite way to a point: x stays while y and z flip. A quarter turn
// about Y (w 0.707, y 0.707) becomes a quarter turn the other way (y -0.707), and a turn about X
// is unchanged. The constructor takes w first.
quat MirrorQuat(quat q) { return quat(q.w, q.x, -q.y, -q.z); }
// The mirror is its own inverse, so s * m * s is the same transform expressed in mirrored axes. A
// translation of (3, 1, 2) becomes (-3, 1, 2) and a pure scale stays as it was, which agrees with
// MirrorVec and MirrorQuat.
glm::mat4 MirrorMat(const glm::mat4& m) {
  const glm::mat4 s = glm::scale(glm::mat4(1), vec3(-1, 1, 1));
  return s * m * s;
}

// Where an accessor's elements lie in its buffer. Every sum and product is
// checked, so a hostile count or offset cannot wrap past the bounds test.
struct AccessorSpan {
  const tinygltf::Accessor* acc = nullptr;
  const unsigned char* data = nullptr;
  // Bytes from one element to the next; larger than comps * size when attributes are interleaved.
  std::size_t stride = 0;
  int comps = 0;
  int size = 0;  // bytes per component
  std::size_t count() const { return acc ? acc->count : 0; }
  // Does no bounds check of its own: i must be below count() and c below comps, the range SpanOf
  // has verified. With stride 16 and 4-byte components, element 2, component 1 lies at 2 * 16 + 1
  // * 4 = 36.
  const unsigned char* At(std::size_t i, int c) const { return data + i * stride + std::size_t(c * size); }
};

// The overflow builtins store their result through a pointer and return whether it wrapped, so
// callers here pass 0 for v and rely only on the throw.
std::size_t Checked(bool overflow, std::size_t v) {
  if (overflow) throw std::runtime_error("accessor offsets overflow");
  return v;
}

// Tells absent from broken: an index outside the list or an accessor with no buffer view gives
// nullopt, which readers treat as a missing attribute, while a bad layout or range throws. The
// span points into g, so g must outlive it.
std::optional<AccessorSpan> SpanOf(const tinygltf::Model& g, int index) {
  if (index < 0 || index >= int(g.accessors.size())) return std::nullopt;
  const auto& acc = g.accessors[std::size_t(index)];
  if (acc.bufferView < 0 || acc.bufferView >= int(g.bufferViews.size())) return std::nullopt;
  const auto& view = g.bufferViews[std::size_t(acc.bufferView)];
  if (view.buffer < 0 || view.buffer >= int(g.buffers.size())) throw std::runtime_error("buffer view names no buffer");
  const auto& buf = g.buffers[std::size_t(view.buffer)];
  AccessorSpan span;
  span.acc = &acc;
  span.comps = tinygltf::GetNumComponentsInType(uint32_t(acc.type));
  span.size = tinygltf::GetComponentSizeInBytes(uint32_t(acc.componentType));
  const int stride = acc.ByteStride(view);
  // tinygltf reports unknown types and invalid strides as -1. They must be caught while still
  // signed, since the casts below would turn them into huge sizes.
  if (stride <= 0 || span.comps <= 0 || span.size <= 0 || stride < span.comps * span.size)
    throw std::runtime_error("bad accessor layout");
  span.stride = std::size_t(stride);
  std::size_t viewEnd = 0, start = 0, last = 0, end = 0;
  Checked(__builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd), 0);
  Checked(__builtin_add_overflow(view.byteOffset, acc.byteOffset, &start), 0);
  if (viewEnd > buf.data.size()) throw std::runtime_error("buffer view runs past its buffer");
  // An empty accessor skips this, as count - 1 would wrap. The last element counts only its own
  // bytes, not a full stride: from start 0, three 12-byte elements at stride 16 end at 2 * 16 + 12
  // = 44, so a 44-byte view is enough.
  if (acc.count) {
    Checked(__builtin_mul_overflow(span.stride, acc.count - 1, &last), 0);
    Checked(__builtin_add_overflow(start, last, &end), 0);
    Checked(__builtin_add_overflow(end, std::size_t(span.comps * span.size), &end), 0);
    if (end > viewEnd) throw std::runtime_error("accessor runs past its buffer view");
  }
  span.data = buf.data.data() + start;
  return span;
}

// Reads an accessor as floats, `comps` per element (normalized integers scaled to 0..1).
std::vector<float> ReadFlat(const tinygltf::Model& g, int index, int& comps) {
  std::vector<float> out;
  // A comps of 0 on return means there was no accessor; an empty result alone could also be an
  // accessor with no elements.
  comps = 0;
  auto span = SpanOf(g, index);
  if (!span) return out;
  comps = span->comps;
  const auto& acc = *span->acc;
  out.reserve(span->count() * std::size_t(comps));
  for (std::size_t i = 0; i < span->count(); ++i) {
    for (int c = 0; c < comps; ++c) {
      const unsigned char* q = span->At(i, c);
      float v = 0;
      switch (acc.componentType) {
        // Copied bytewise, because nothing guarantees that the buffer position is aligned for a
        // float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
        // A byte of 255 reads as 1.0 when the accessor is normalized and as 255.0 when it is not.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *q / (acc.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t u;
          std::memcpy(&u, q, 2);
          v = u / (acc.normalized ? 65535.0f : 1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t u;
          std::memcpy(&u, q, 4);
          v = float(u);
          break;
        }
        // Signed bytes and shorts end up here too.
        default: throw std::runtime_error("unsupported accessor component type");
      }
      out.push_back(v);
    }
  }
  return out;
}

// Reads an integer accessor (indices, joints) as integers: through a float,
// 0xFFFFFFFF would round to 2^32 and then wrap to 0.
std::vector<uint32_t> ReadUInts(const tinygltf::Model& g, int index, int& comps) {
  std::vector<uint32_t> out;
  comps = 0;
  auto span = SpanOf(g, index);
  if (!span) return out;
  comps = span->comps;
  out.reserve(span->count() * std::size_t(comps));
  for (std::size_t i = 0; i < span->count(); ++i) {
    for (int c = 0; c < comps; ++c) {
      const unsigned char* q = span->At(i, c);
      switch (span->acc->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*q); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t u;
          std::memcpy(&u, q, 2);
          out.push_back(u);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t u;
          std::memcpy(&u, q, 4);
          out.push_back(u);
          break;
        }
        default: throw std::runtime_error("indices and joints must be unsigned integers");
      }
    }
  }
  return out;
}

// Fits an accessor to N components whatever its own width: missing ones read 0 and surplus ones
// are dropped. Read with N = 3, a two-component element gives (x, y, 0) and a four-component one
// loses its w.
template <int N>
std::vector<glm::vec<N, float>> ReadFloats(const tinygltf::Model& g, int index) {
  int comps = 0;
  std::vector<float> flat = ReadFlat(g, index, comps);
  std::vector<glm::vec<N, float>> out;
  if (comps == 0) return out;
  out.resize(flat.size() / std::size_t(comps), glm::vec<N, float>(0));
  for (std::size_t i = 0; i < out.size(); ++i)
    for (int c = 0; c < std::min(N, comps); ++c) out[i][c] = flat[i * std::size_t(comps) + std::size_t(c)];
  return out;
}

// Gives an empty list unless the elements are 4 x 4 matrices; LoadText then falls back to
// identity. glTF and glm both store columns first, so the floats copy straight across. Mirroring
// is left to the caller.
std::vector<glm::mat4> ReadMatrices(const tinygltf::Model& g, int index) {
  int comps = 0;
  std::vector<float> flat = ReadFlat(g, index, comps);
  std::vector<glm::mat4> out;
  if (comps != 16) return out;
  for (std::size_t i = 0; i + 16 <= flat.size(); i += 16) out.push_back(glm::make_mat4(&flat[i]));
  return out;
}

// A primitive without indices uses its vertices in order, so 0, 1, 2 and so on are made up for it.
// Values from the file are not compared with vertexCount here; AppendPrimitive does that for both
// cases.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& g, int index, std::size_t vertexCount) {
  std::vector<uint32_t> out;
  if (index < 0) {
    for (uint32_t i = 0; i < vertexCount; ++i) out.push_back(i);
    return out;
  }
  int comps = 0;
  out = ReadUInts(g, index, comps);
  // An index that names no usable accessor leaves comps at 0 and is refused here as well.
  if (comps != 1) throw std::runtime_error("indices must be scalars");
  return out;
}

// An empty result means the primitive has no joints. The values index the skin's joint list in
// glTF, not the node list.
std::vector<glm::u16vec4> ReadJoints(const tinygltf::Model& g, int index) {
  int comps = 0;
  std::vector<uint32_t> flat = ReadUInts(g, index, comps);
  std::vector<glm::u16vec4> out;
  if (comps == 0) return out;
  if (comps != 4) throw std::runtime_error("JOINTS_0 must have four components");
  out.resize(flat.size() / 4);
  for (std::size_t i = 0; i < flat.size(); ++i) {
    // Must come before the narrowing below, where 65536 would turn into joint 0.
    if (flat[i] > 0xFFFF) throw std::runtime_error("joint index " + std::to_string(flat[i]) + " out of range");
    // Flat position 6 is vertex 6 / 4 = 1, component 6 % 4 = 2.
    out[i / 4][int(i % 4)] = uint16_t(flat[i]);
  }
  return out;
}

// Per-vertex values of `name` with `lo` to N components (`count` in words),
// each in 0..`most` (NaN refused); missing components read 1.
template <int N>
std::vector<glm::vec<N, float>> ReadRanged(const tinygltf::Model& g, int index, const char* name, int lo,
                                           const char* count, float most) {
  int comps = 0;
  std::vector<float> flat = ReadFlat(g, index, comps);
  std::vector<glm::vec<N, float>> out;
  if (comps == 0) return out;
  // The upper limit also keeps the write to out[i][c] inside an N-component vector.
  if (comps < lo || comps > N) throw std::runtime_error(std::string(name) + " must have " + count + " components");
  out.resize(flat.size() / std::size_t(comps), glm::vec<N, float>(1));
  for (std::size_t i = 0; i < out.size(); ++i)
    for (int c = 0; c < comps; ++c) {
      const float v = flat[i * std::size_t(comps) + std::size_t(c)];
      // Phrased as a negation because NaN fails both comparisons; testing v < 0 || v > most would
      // let it through.
      if (!(v >= 0 && v <= most))
        throw std::runtime_error(std::string(name) + " values must lie in 0.." + std::to_string(int(most)));
      out[i][c] = v;
    }
  return out;
}

// COLOR_0: RGB or RGBA, float or normalized integers; RGB reads opaque.
std::vector<vec4> ReadColors(const tinygltf::Model& g, int index) {
  return ReadRanged<4>(g, index, "COLOR_0", 3, "three or four", 1);
}

// _LIGHT: linear RGB light of the level's static lamps, from the scene generator.
constexpr float kMostBakedLight = 64;
std::vector<vec3> ReadBakedLight(const tinygltf::Model& g, int index) {
  return ReadRanged<3>(g, index, "_LIGHT", 3, "three", kMostBakedLight);
}

// Appends one primitive to m as a new submesh. The per-vertex arrays in use must stay as long as
// positions, since one index addresses them all, so attributes that are absent or too short are
// filled with defaults.
void AppendPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& prim, MeshData& m) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) throw std::runtime_error("only triangle meshes are supported");
  auto attr = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  auto pos = ReadFloats<3>(g, attr("POSITION"));
  if (pos.empty()) throw std::runtime_error("a mesh primitive has no positions");
  auto nrm = ReadFloats<3>(g, attr("NORMAL"));
  auto uv = ReadFloats<2>(g, attr("TEXCOORD_0"));
  auto joints = ReadJoints(g, attr("JOINTS_0"));
  auto weights = ReadFloats<4>(g, attr("WEIGHTS_0"));
  auto colors = ReadColors(g, attr("COLOR_0"));
  auto baked = ReadBakedLight(g, attr("_LIGHT"));
  const auto base = uint32_t(m.positions.size());
  // The first primitive decides: if it has joints, later ones without them are bound to joint 0,
  // and if it has none, joints in later ones are dropped. Colours and baked light instead start
  // with whichever primitive first brings them.
  const bool skinned = !m.joints.empty() || (base == 0 && !joints.empty());
  // Colours are kept once any primitive has them; the others read white.
  const bool tinted = !m.colors.empty() || !colors.empty();
  // Backfills the vertices of earlier primitives. If 24 came before the first coloured one, 24
  // whites go in front of its colours; once the array is in step this changes nothing.
  if (tinted) m.colors.resize(base, vec4(1));
  const bool lit = !m.bakedLight.empty() || !baked.empty();
  if (lit) m.bakedLight.resize(base, vec3(0));
  for (std::size_t i = 0; i < pos.size(); ++i) {
    m.positions.push_back(MirrorVec(pos[i]));
    m.normals.push_back(i < nrm.size() ? MirrorVec(nrm[i]) : vec3(0, 1, 0));
    m.uvs.push_back(i < uv.size() ? uv[i] : vec2(0));
    if (tinted) m.colors.push_back(i < colors.size() ? colors[i] : vec4(1));
    if (lit) m.bakedLight.push_back(i < baked.size() ? baked[i] : vec3(0));
    if (skinned) {
      m.joints.push_back(i < joints.size() ? joints[i] : glm::u16vec4(0));
      // The default gives the whole weight to the first joint, so the weights still sum to 1.
      m.weights.push_back(i < weights.size() ? weights[i] : vec4(1, 0, 0, 0));
    }
  }
  auto idx = ReadIndices(g, prim.indices, pos.size());
  SubMesh sub{uint32_t(m.indices.size()), uint32_t(idx.size())};
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    // The mirror flips winding: swap to keep front faces clockwise.
    for (uint32_t k : {idx[t], idx[t + 2], idx[t + 1]}) {
      // Checked against this primitive's own vertices before base is added; otherwise an index
      // that is too large could land on another primitive's vertex. With base 24, index 3 is
      // stored as 27.
      if (k >= pos.size()) throw std::runtime_error("index out of range");
      m.indices.push_back(base + k);
    }
  }
  m.submeshes.push_back(sub);
}

// Makes a new material on each call, so primitives naming the same glTF material do not share one.
// A missing or unknown index gives the default material.
std::shared_ptr<Material> MaterialOf(const tinygltf::Model& g, int index) {
  auto mat = std::make_shared<Material>();
  if (index < 0 || index >= int(g.materials.size())) return mat;
  const auto& src = g.materials[index];
  const auto& f = src.pbrMetallicRoughness.baseColorFactor;
  if (f.size() == 4) mat->color = vec4(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
  // Glowing parts (a monster's eyes) keep their glow; an out-of-range factor is clamped.
  const auto& e = src.emissiveFactor;
  // A finite factor of 5 becomes 1, but infinity and NaN become 0.
  if (e.size() == 3)
    for (int i = 0; i < 3; ++i) mat->emission[i] = std::isfinite(e[std::size_t(i)]) ? std::clamp(float(e[std::size_t(i)]), 0.0f, 1.0f) : 0.0f;
  // Only BLEND counts as transparent; MASK is treated like OPAQUE.
  mat->transparent = src.alphaMode == "BLEND";
  mat->name = src.name;
  return mat;
}

// Copies the mesh, skin and child indices unchecked and leaves parent at -1. LinkNodes and
// LoadText validate them once the lists they refer to are complete.
Model::Node ReadNode(const tinygltf::Node& n) {
  Model::Node node;
  node.name = n.name;
  node.mesh = n.mesh;
  node.skin = n.skin;
  node.children = n.children;
  // glTF gives either a matrix or separate parts. The matrix is mirrored before it is split, so
  // the parts come out in our axes; skew and perspective are discarded.
  if (n.matrix.size() == 16) {
    glm::mat4 m = MirrorMat(glm::make_mat4(n.matrix.data()));
    vec3 skew;
    vec4 persp;
    glm::decompose(m, node.scale, node.rotation, node.position, skew, persp);
  } else {
    if (n.translation.size() == 3) node.position = MirrorVec(vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores x, y, z, w while the constructor wants w first.
    if (n.rotation.size() == 4)
      node.rotation = MirrorQuat(quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2])));
    // Scale is not mirrored: a factor along an axis is the same in either direction.
    if (n.scale.size() == 3) node.scale = vec3(n.scale[0], n.scale[1], n.scale[2]);
  }
  return node;
}

// Channels refer to their node by name, not index, so the nodes must be read first. A channel
// whose node or sampler does not exist is skipped, and the rest of the clip still loads.
std::shared_ptr<AnimationClip> ReadAnimation(const tinygltf::Model& g, const tinygltf::Animation& a,
                                             const std::vector<Model::Node>& nodes) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = a.name;
  for (const auto& ch : a.channels) {
    if (ch.target_node < 0 || ch.target_node >= int(nodes.size())) continue;
    if (ch.sampler < 0 || ch.sampler >= int(a.samplers.size())) continue;
    const auto& s = a.samplers[ch.sampler];
    AnimationClip::Channel out;
    out.joint = nodes[ch.target_node].name;
    out.step = s.interpolation == "STEP";
    for (const auto& t : ReadFloats<1>(g, s.input)) out.times.push_back(t.x);
    if (ch.target_path == "rotation") {
      out.path = AnimationClip::Path::Rotation;
      for (const auto& v : ReadFloats<4>(g, s.output)) {
        quat q = MirrorQuat(quat(v.w, v.x, v.y, v.z));
        // Values share one vec4 layout: a rotation fills x, y, z, w, while positions and scales
        // use the first three and leave w at 0.
        out.values.push_back(vec4(q.x, q.y, q.z, q.w));
      }
    } else if (ch.target_path == "translation") {
      out.path = AnimationClip::Path::Position;
      for (const auto& v : ReadFloats<3>(g, s.output)) out.values.push_back(vec4(MirrorVec(v), 0));
    } else if (ch.target_path == "scale") {
      out.path = AnimationClip::Path::Scale;
      for (const auto& v : ReadFloats<3>(g, s.output)) out.values.push_back(vec4(v, 0));
    } else {
      continue;  // morph weights: not used by our content
    }
    // Each key needs exactly one value. This also refuses cubic spline samplers, which store three
    // per key: 10 times would come with 30 values.
    if (out.values.size() != out.times.size()) throw std::runtime_error("animation \"" + a.name + "\": key count mismatch");
    clip->channels.push_back(std::move(out));
  }
  // Needs the channels in place, so it comes after the loop.
  clip->duration = clip->LastKeyTime();
  return clip;
}

// Parents from the children lists. A node may have one parent and the tree
// may not loop: walking up from any node must reach a root.
void LinkNodes(Model& model) {
  // Relies on parent being -1 in each node, as ReadNode leaves it, and on the meshes being loaded
  // already.
  const int n = int(model.nodes.size());
  for (int i = 0; i < n; ++i) {
    auto& node = model.nodes[std::size_t(i)];
    if (node.mesh < -1 || node.mesh >= int(model.meshes.size())) throw std::runtime_error("glTF: a node names no mesh");
    for (int c : node.children) {
      if (c < 0 || c >= n) throw std::runtime_error("glTF: a node child names no node");
      if (c == i) throw std::runtime_error("glTF: the node tree has a cycle");
      // A child listed twice by the same node is refused too, as the first mention has already set
      // its parent.
      if (model.nodes[std::size_t(c)].parent >= 0)
        throw std::runtime_error("glTF: node " + std::to_string(c) + " has more than one parent");
      model.nodes[std::size_t(c)].parent = i;
    }
  }
  for (int i = 0; i < n; ++i)
    if (model.nodes[std::size_t(i)].parent < 0) model.roots.push_back(i);
  // With one parent each, a node no root reaches sits on a loop.
  std::vector<int> todo = model.roots;
  // The walk ends because a node with one parent is pushed at most once. With 0 -> 1 and a loop 2
  // -> 3 -> 2, the only root is 0, so 2 of 4 nodes are reached and the model is refused.
  int reached = 0;
  while (!todo.empty()) {
    int i = todo.back();
    todo.pop_back();
    ++reached;
    for (int c : model.nodes[std::size_t(i)].children) todo.push_back(c);
  }
  if (reached != n) throw std::runtime_error("glTF: the node tree has a cycle");
}

}  // namespace

std::shared_ptr<Model> Model::LoadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("glTF: cannot open " + file);
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str());
}

std::shared_ptr<Model> Model::LoadText(const std::string& text) {
  tinygltf::TinyGLTF loader;
  // Our models embed their buffers and use no images: refusing outside files
  // keeps a model from reading anything beside it, and skipping image decoding
  // keeps hostile image bytes away from the decoder.
  tinygltf::FsCallbacks fs{};
  fs.FileExists = [](const std::string&, void*) { return false; };
  fs.ExpandFilePath = [](const std::string& p, void*) { return p; };
  fs.ReadWholeFile = [](std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
    if (err) *err += "outside file \"" + p + "\" refused; buffers must be embedded\n";
    return false;
  };
  fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
  loader.SetFsCallbacks(fs);
  // Reports success without decoding, so a model that does embed an image still loads.
  loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                           void*) { return true; },
                        nullptr);
  tinygltf::Model g;
  std::string err, warn;
  // The limit also keeps the cast of the size to unsigned below lossless.
  if (text.size() > kMaxFileBytes) throw std::runtime_error("glTF: file too large");
  if (!loader.LoadASCIIFromString(&g, &err, &warn, text.data(), unsigned(text.size()), ""))
    throw std::runtime_error("glTF: " + err);
  auto model = std::make_shared<Model>();
  for (const auto& mesh : g.meshes) {
    MeshData m;
    m.name = mesh.name;
    std::vector<std::shared_ptr<Material>> mats;
    // Submeshes and materials grow in step, so meshMaterials[i][k] belongs to
    // meshes[i].submeshes[k].
    for (const auto& prim : mesh.primitives) {
      AppendPrimitive(g, prim, m);
      mats.push_back(MaterialOf(g, prim.material));
    }
    model->meshes.push_back(std::move(m));
    model->meshMaterials.push_back(std::move(mats));
  }
  // Nodes keep their order from the file, so child, joint and channel indices can be used without
  // remapping.
  for (const auto& n : g.nodes) model->nodes.push_back(ReadNode(n));
  LinkNodes(*model);
  for (const auto& s : g.skins) {
    Skin skin;
    skin.joints = s.joints;
    for (int j : skin.joints)
      if (j < 0 || j >= int(model->nodes.size())) throw std::runtime_error("glTF: a skin joint names no node");
    auto mats = ReadMatrices(g, s.inverseBindMatrices);
    // Gives each joint a matrix, identity where the file has none. The matrices are mirrored
    // because the vertices they act on were.
    for (std::size_t j = 0; j < skin.joints.size(); ++j)
      skin.inverseBind.push_back(j < mats.size() ? MirrorMat(mats[j]) : glm::mat4(1));
    model->skins.push_back(std::move(skin));
  }
  // LinkNodes cannot check this, as it runs before the skins are read.
  for (const auto& node : model->nodes)
    if (node.skin < -1 || node.skin >= int(model->skins.size())) throw std::runtime_error("glTF: a node names no skin");
  for (const auto& a : g.animations) model->animations.push_back(ReadAnimation(g, a, model->nodes));
  return model;
}

// Returns the first match when names repeat, or -1 when there is none.
int Model::FindNode(const std::string& name) const {
  for (int i = 0; i < int(nodes.size()); ++i)
    if (nodes[i].name == name) return i;
  return -1;
}

// Passing -1 finds the first node without a mesh.
int Model::NodeOfMesh(int mesh) const {
  for (int i = 0; i < int(nodes.size()); ++i)
    if (nodes[i].mesh == mesh) return i;
  return -1;
}

// Hands out the model's own clip, not a copy, so a change to it is seen by its other users. Null
// when no clip has the name.
std::shared_ptr<AnimationClip> Model::FindAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a->name == name) return a;
  return nullptr;
}

}  // namespace bh
