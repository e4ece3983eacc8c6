#pragma once

// The drawing side's GL layer: epoxy's declarations and small owners of GL objects. Only the
// render and UI drawing .cpp files include this header.
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace engine::detail {

// Owns one GL name and deletes it with `Delete`.
template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : m_name(name) {}
  ~GlName() { Reset(); }
  GlName(GlName&& other) noexcept : m_name(std::exchange(other.m_name, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      Reset();
      m_name = std::exchange(other.m_name, 0);
    }
    return *this;
  }
  GLuint get() const { return m_name; }
  explicit operator bool() const { return m_name != 0; }
  void Reset() {
    if (m_name) Delete(m_name);
    m_name = 0;
  }

 private:
  GLuint m_name = 0;
};

void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteTexture(GLuint name);
void DeleteProgram(GLuint name);

using GlBuffer = GlName<DeleteBuffer>;
using GlVertexArray = GlName<DeleteVertexArray>;
using GlTexture = GlName<DeleteTexture>;
using GlProgram = GlName<DeleteProgram>;

GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();

// Compiles and links a program from shader bodies written for both GLSL 3.30 and GLSL ES 3.00;
// the right #version line goes in front. An empty program, with the log in `error`, on failure.
// `captured` names vertex outputs that transform feedback writes, interleaved, in that order.
GlProgram BuildProgram(std::string_view vertexBody, std::string_view fragmentBody,
                       std::string& error, std::initializer_list<const char*> captured = {});

}  // namespace engine::detail
