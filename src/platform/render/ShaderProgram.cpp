#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"

namespace bh {

namespace {
unsigned CompileStage(GLenum type, const std::string& src, const std::string& name) {
  GLuint s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("Shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_ && GlContext::Current()) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const std::string& name, const std::string& defines, const char* vertex,
                          const char* fragment) {
  const std::string head = std::string(GlContext::IsDesktop() ? "#version 330 core\n" : "#version 300 es\n") +
                           "precision highp float;\nprecision highp int;\n" + defines;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, head + vertex, name);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + fragment, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("Shader " + name + " (link): " + log);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(id_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::mat3& v) {
  glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* u, const glm::mat4& v) {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::SetArray(const char* u, const glm::mat4* v, int count) {
  if (count > 0) glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace bh
