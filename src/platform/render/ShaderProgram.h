#pragma once
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace bh {

// A linked GL program. Sources are written once in the common subset of GLSL
// 330 core and GLSL ES 300; the version line is chosen for the context.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False (and logged) when a stage fails to compile or link.
  bool Build(const std::string& name, const std::string& defines, const char* vertex, const char* fragment);
  void Use() const;
  bool valid() const { return id_ != 0; }
  int Location(const char* uniform);

  void Set(const char* u, int v);
  void Set(const char* u, float v);
  void Set(const char* u, const glm::vec2& v);
  void Set(const char* u, const glm::vec3& v);
  void Set(const char* u, const glm::vec4& v);
  void Set(const char* u, const glm::mat3& v);
  void Set(const char* u, const glm::mat4& v);
  void SetArray(const char* u, const glm::mat4* v, int count);
  void SetArray(const char* u, const glm::vec4* v, int count);
  void SetArray(const char* u, const glm::vec3* v, int count);

 private:
  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace bh
