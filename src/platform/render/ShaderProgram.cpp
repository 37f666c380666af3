/*
 * Compiles a vertex and a fragment shader, links them into a program and sends uniform values to
 * it. Build must succeed before Use, and Use must come before the setters, since glUniform calls
 * act on the program currently in use. Uniform locations are looked up by name once and remembered
 * until the next successful Build.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"

namespace bh {

namespace {
// True when `ok`; otherwise logs the object's info log under `what` and deletes it.
template <class GetLog, class Delete>
bool KeepOrDrop(GLint ok, GLuint id, const std::string& what, GetLog getLog, Delete del) {
  // Serves both shaders and programs: the caller passes the matching log and delete functions. GL
  // cuts a log longer than the buffer and still ends it with a null.
  if (ok) return true;
  char log[2048] = {};
  getLog(id, GLsizei(sizeof log), nullptr, log);
  Log::Error("Shader " + what + ": " + log);
  del(id);
  return false;
}

// Returns 0 on failure, which is never a valid shader id; the failed shader is already deleted by
// then.
unsigned CompileStage(GLenum type, const std::string& src, const std::string& name) {
  GLuint s = glCreateShader(type);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  const std::string what = name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)");
  return KeepOrDrop(ok, s, what, glGetShaderInfoLog, glDeleteShader) ? s : 0;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_ && GlContext::Current()) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const std::string& name, const std::string& defines, const char* vertex,
                          const char* fragment) {
  // GLSL wants the version line before any other code, so the sources and defines must not carry
  // their own. The defines come ahead of the source so that its conditionals can see them.
  const std::string head = std::string(GlContext::IsDesktop() ? "#version 330 core\n" : "#version 300 es\n") +
                           "precision highp float;\nprecision highp int;\n" + defines;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, head + vertex, name);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + fragment, name);
  // Both stages are compiled before this test, so errors in both get logged in one go. The stage
  // that did compile is freed here.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Detached, the stages are really freed: an attached one keeps its whole
  // compiled form (megabytes in Mesa) as long as the program lives.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  // The old program is replaced only once the new one has linked, so a failed rebuild leaves the
  // previous one usable. Its cached locations go with it, because a location is valid only for the
  // program it was asked from.
  if (!KeepOrDrop(ok, p, name + " (link)", glGetProgramInfoLog, glDeleteProgram)) return false;
  if (id_) glDeleteProgram(id_);
  locations_.clear();
  id_ = p;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // A name the program does not use gives -1, which is cached too; GL silently ignores a set to
  // location -1.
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
// The count test also protects v[0], which must not be read from an empty array. The same holds
// for the other overloads.
void ShaderProgram::SetArray(const char* u, const glm::mat4* v, int count) {
  if (count > 0) glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(v[0]));
}
void ShaderProgram::SetArray(const char* u, const glm::vec4* v, int count) {
  if (count > 0) glUniform4fv(Location(u), count, glm::value_ptr(v[0]));
}
void ShaderProgram::SetArray(const char* u, const glm::vec3* v, int count) {
  if (count > 0) glUniform3fv(Location(u), count, glm::value_ptr(v[0]));
}

}  // namespace bh
