#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

// Per-object data of the draws of one pass (object-to-world matrix and the
// material colour), filled in draw order and uploaded once, so one draw call
// can cover a run of objects that share everything else. The lit shader reads
// it at vertex attribute locations 8 (matrix columns 8-11) and 12 (colour).
class InstanceBuffer {
 public:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  static constexpr unsigned kFirstLocation = 8;

  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  // Keeps the memory: passes of later frames reuse it.
  void Clear() { data_.clear(); }
  void Add(const glm::mat4& model, const glm::vec4& color) { data_.push_back(Instance{model, color}); }
  std::size_t size() const { return data_.size(); }
  // Copies the pass's instances to the GPU into fresh storage, so draws still
  // queued from an earlier pass keep reading theirs (no wait on them).
  void Upload();
  // Points the bound vertex array's instance attributes at instance `first`.
  void BindFrom(std::size_t first) const;

 private:
  std::vector<Instance> data_;
  unsigned vbo_ = 0;
};

}  // namespace bh
