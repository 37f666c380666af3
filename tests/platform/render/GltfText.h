/*
 * Builds the document as JSON text in memory, so a test needs no asset file. The vertex data is
 * packed into one byte buffer, encoded as a base64 data URI and described by matching views and
 * accessors; a caller's hook can then edit the JSON before it becomes text.
 */
#pragma once
// A one-triangle glTF with its buffer embedded, for loader tests and fuzz seeds.
// Accessors: 0 POSITION, 1 indices (u32), 2 joints (u32 vec4), 3 joints (float vec4).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bh::test {

// Each three bytes become four 6-bit digits. A short last group is filled with zero bits and
// padded with '=': the single byte 0x4D gives digits 19 and 16, so "TQ==".
inline std::string Base64(const std::vector<uint8_t>& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    uint32_t n = uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) n |= uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += k[(n >> 18) & 63];
    out += k[(n >> 12) & 63];
    out += i + 1 < in.size() ? k[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[n & 63] : '=';
  }
  return out;
}

// Values written into the buffer itself, which the patch hook can't easily reach. With three
// vertices, 2 is the highest valid lastIndex; the joint values go to the first component of vertex
// 0.
struct GltfValues {
  uint32_t lastIndex = 2;
  uint32_t joint = 0;
  float floatJoint = 0;
};

inline std::string TriangleGltf(const std::function<void(nlohmann::json&)>& patch = {}, GltfValues v = {}) {
  std::vector<uint8_t> buf;
  auto put = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    buf.insert(buf.end(), b, b + n);
  };
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const uint32_t idx[3] = {0, 1, v.lastIndex};
  const uint32_t joints[12] = {v.joint, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const float fjoints[12] = {v.floatJoint, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The order and sizes here must match the bufferViews below: 36, 12, 48 and 48 bytes, at offsets
  // 0, 36, 48 and 96.
  put(pos, sizeof pos);
  put(idx, sizeof idx);
  put(joints, sizeof joints);
  put(fjoints, sizeof fjoints);
  using nlohmann::json;
  json doc = {
      {"asset", {{"version", "2.0"}}},
      {"buffers", {{{"byteLength", buf.size()}, {"uri", "data:application/octet-stream;base64," + Base64(buf)}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
        {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 12}},
        {{"buffer", 0}, {"byteOffset", 48}, {"byteLength", 48}},
        {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 48}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5125}, {"count", 3}, {"type", "SCALAR"}},
        {{"bufferView", 2}, {"componentType", 5125}, {"count", 3}, {"type", "VEC4"}},
        {{"bufferView", 3}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
      {"nodes", {{{"name", "root"}, {"mesh", 0}, {"children", {1}}}, {{"name", "bone"}}}},
      {"scenes", {{{"nodes", {0}}}}},
  };
  // The mesh uses accessors 0 and 1 only, so a skinning test has to add its joints attribute here.
  // Calling an empty std::function would throw, hence the check.
  if (patch) patch(doc);
  return doc.dump();
}

}  // namespace bh::test
