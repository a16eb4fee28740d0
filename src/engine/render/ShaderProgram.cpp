/*
 * Compiles and links a vertex and a fragment shader and owns the resulting GL program. The shader
 * objects live only inside build(), which frees what it has made on each way out, so a
 * ShaderProgram is constructed only from a linked program. Moving passes the program's id on and
 * leaves 0 behind, which marks an object with nothing to delete.
 */
#include "engine/render/ShaderProgram.h"

#include <utility>

#include "engine/render/GlApi.h"

namespace render {

namespace {

std::string shaderLog(GLuint shader) {
  // Stays 0 if GL has no log to give, and the result is then empty text.
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

engine::Result<GLuint> compile(GLenum stage, std::string_view header, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  // GL joins the two strings in this order, so a version line in the header comes first, where
  // GLSL demands it. Explicit lengths are passed because a string_view need not end in a null.
  const char* parts[] = {header.data(), source.data()};
  const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  std::string log = shaderLog(shader);
  glDeleteShader(shader);
  return engine::Error::unplaced(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
}

}  // namespace

engine::Result<ShaderProgram> ShaderProgram::build(std::string_view header,
                                                   std::string_view vertexSource,
                                                   std::string_view fragmentSource) {
  auto vertex = compile(GL_VERTEX_SHADER, header, vertexSource);
  if (!vertex) return vertex.errors();
  auto fragment = compile(GL_FRAGMENT_SHADER, header, fragmentSource);
  if (!fragment) {
    glDeleteShader(*vertex);
    return fragment.errors();
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, *vertex);
  glAttachShader(program, *fragment);
  glLinkProgram(program);
  // A shader attached to a program is only marked here and goes when the program does, so the
  // failure path below has just the program to delete.
  glDeleteShader(*vertex);
  glDeleteShader(*fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    return engine::Error::unplaced("shaders do not link: " + log);
  }
  return ShaderProgram(program);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    // The program held so far has no other owner and must go before its id is overwritten; without
    // the self-check above, a self-move would delete the program it keeps.
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

void ShaderProgram::use() const {
  glUseProgram(id_);
}

// Asks GL by name on each call, so a location used every frame is better looked up once and kept.
int ShaderProgram::uniform(const char* name) const {
  return glGetUniformLocation(id_, name);
}

}  // namespace render
