/*
 * Turns shader bodies into linked programs and wraps new GL names in owners that delete them.
 * BuildProgram sends both stages through Compile and reports a failure as an empty program plus a
 * log. The calls need a current context, deletions included, so owners must be destroyed before
 * the context is.
 */
#include "engine/render/detail/gl.h"

#include <vector>

namespace engine::detail {
namespace {

// Asks about the current context. GLSL wants #version ahead of other code, so shader bodies must
// not bring their own.
const char* VersionLine() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GLuint Compile(GLenum kind, std::string_view body, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const std::string source = std::string(VersionLine()) + std::string(body);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that log.data() is a terminated string even when the driver has
    // no log.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// GlName takes a function of one name as its template argument, while GL's own call takes a count
// and an array; the deleters below adapt the others likewise.
void DeleteBuffer(GLuint name) {
  glDeleteBuffers(1, &name);
}
void DeleteVertexArray(GLuint name) {
  glDeleteVertexArrays(1, &name);
}
void DeleteTexture(GLuint name) {
  glDeleteTextures(1, &name);
}
void DeleteProgram(GLuint name) {
  glDeleteProgram(name);
}

GlBuffer MakeBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}

GlVertexArray MakeVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}

GlTexture MakeTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

GlProgram BuildProgram(std::string_view vertexBody, std::string_view fragmentBody,
                       std::string& error, std::initializer_list<const char*> captured) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vertex) return {};
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fragment) {
    // Raw shader names have no owner, so this early exit has to delete the first one by hand.
    glDeleteShader(vertex);
    return {};
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.get(), vertex);
  glAttachShader(program.get(), fragment);
  // Captured outputs take effect at link time, so they must be named before glLinkProgram.
  if (captured.size() > 0) {
    std::vector<const char*> names(captured);
    glTransformFeedbackVaryings(program.get(), static_cast<GLsizei>(names.size()), names.data(),
                                GL_INTERLEAVED_ATTRIBS);
  }
  glLinkProgram(program.get());
  // Attached shaders are merely marked here and go when the program does, so this covers a failed
  // link too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program.get(), length, nullptr, log.data());
    error = std::string("shader program does not link: ") + log.data();
    return {};
  }
  return program;
}

}  // namespace engine::detail
