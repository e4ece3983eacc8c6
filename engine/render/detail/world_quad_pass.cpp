/*
 * Sends a camera's text and sprite quads to the GPU and blends them over the scene. Init must
 * succeed before the first Draw, as it makes the program, the vertex layout and the textures. Draw
 * builds the quads first, then uploads changed sheets, lengthens the index buffer if needed and
 * replaces the vertices. The sheet versions and the indexed quad count carry over between frames,
 * so work already on the GPU is not repeated.
 */
#include "engine/render/detail/world_quad_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/camera_projection.h"
#include "engine/render/sprite_sheet.h"
#include "engine/text/glyph_sheet.h"

namespace engine::detail {
namespace {

constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSheet;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vSheet;
void main() {
  vUv = aUv;
  vColor = aColor;
  vSheet = aSheet;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Both sheets are read for every fragment: a texture read under a branch would leave its mip
// level undefined. Output is premultiplied; nearly clear fragments write no depth.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vSheet;
uniform sampler2D uGlyphs;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
  vec4 glyph = vec4(texture(uGlyphs, vUv).r);
  vec4 sprite = texture(uSprites, vUv);
  vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
  fragColor = tint * mix(glyph, sprite, step(0.5, vSheet));
  if (fragColor.a < 0.1) discard;
}
)";

// Mip levels made for the sheets; their padding keeps the smallest one clean.
constexpr int kMaxMipLevel = 3;

void SetUpSheetTexture(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Limits both glGenerateMipmap and sampling to levels 0 to 3, the last being an eighth of the
  // sheet's size. Without it the chain would run down to one texel and blend neighbouring images
  // together.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxMipLevel);
}

}  // namespace

bool WorldQuadPass::Init(std::string& error) {
  m_program = BuildProgram(kVertexShader, kFragmentShader, error);
  if (!m_program) return false;
  m_viewProjection = glGetUniformLocation(m_program.get(), "uViewProjection");
  // glUniform1i writes to the current program, so this comes first. The program keeps the values:
  // Draw only has to bind the glyphs to unit 0 and the sprites to unit 1.
  glUseProgram(m_program.get());
  glUniform1i(glGetUniformLocation(m_program.get(), "uGlyphs"), 0);
  glUniform1i(glGetUniformLocation(m_program.get(), "uSprites"), 1);

  m_vertexArray = MakeVertexArray();
  m_vertices = MakeBuffer();
  m_indices = MakeBuffer();
  glBindVertexArray(m_vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.get());
  // The vertex array records this binding, so Draw gets the indices back by binding the array
  // alone. GL_ARRAY_BUFFER is not recorded that way; each attribute pointer below captures the
  // buffer bound at the time.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.get());
  const auto stride = static_cast<GLsizei>(sizeof(WorldQuadVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldQuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldQuadVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalized: four bytes reach the shader as 0 to 1, so 255 becomes 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldQuadVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(WorldQuadVertex, sheet)));
  glBindVertexArray(0);

  m_glyphTexture = MakeTexture();
  SetUpSheetTexture(m_glyphTexture.get());
  m_spriteTexture = MakeTexture();
  SetUpSheetTexture(m_spriteTexture.get());
  return true;
}

void WorldQuadPass::SendSheets() {
  // Rows are tightly packed. The default alignment of 4 would misread the one-byte glyph rows if
  // their length were not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The glyph sheet may be null, in which case its texture stays as it was.
  if (const GlyphSheet* glyphs = m_quads.glyphs(); glyphs && glyphs->version() != m_glyphVersion) {
    glBindTexture(GL_TEXTURE_2D, m_glyphTexture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphSheet::kSize, GlyphSheet::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, glyphs->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    m_glyphVersion = glyphs->version();
  }
  const SpriteSheet& sprites = m_quads.sprites();
  if (sprites.version() != m_spriteVersion) {
    glBindTexture(GL_TEXTURE_2D, m_spriteTexture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteSheet::kSize, SpriteSheet::kSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprites.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    m_spriteVersion = sprites.version();
  }
}

// Makes the index buffer cover at least `quads` quads; it never shrinks. The indices depend only
// on a quad's position in the vertex buffer, so they stay valid from frame to frame.
void WorldQuadPass::GrowIndices(size_t quads) {
  if (quads <= m_indexedQuads) return;
  // Doubling keeps rebuilds rare: a first call with 600 quads goes 256, 512, 1024 and writes 6144
  // indices.
  size_t capacity = std::max<size_t>(m_indexedQuads * 2, 256);
  while (capacity < quads) capacity *= 2;
  std::vector<uint32_t> indices;
  indices.reserve(capacity * 6);
  for (uint32_t q = 0; q < capacity; ++q) {
    const uint32_t v = q * 4;
    // Two triangles share the diagonal from the first to the third corner; quad 1 gives 4, 5, 6
    // and 4, 6, 7. The vertices must therefore come four to a quad, in order around its edge.
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  // The element buffer belongs to the vertex array bound around this call.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  m_indexedQuads = capacity;
}

WorldQuadPass::DrawResult WorldQuadPass::Draw(const CameraProjection& view) {
  m_quads.Build(view);
  DrawResult result;
  // Set before the early return, so the item count is reported even when there is nothing to draw.
  result.items = m_quads.itemsInView();
  const size_t quads = m_quads.quadCount();
  if (quads == 0) return result;
  SendSheets();
  glBindVertexArray(m_vertexArray.get());
  GrowIndices(quads);
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.get());
  const auto& vertices = m_quads.vertices();
  // Replaces the whole store rather than writing into it, so the driver need not wait for an
  // earlier draw that still reads the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(WorldQuadVertex)),
               vertices.data(), GL_STREAM_DRAW);

  glUseProgram(m_program.get());
  glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_glyphTexture.get());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m_spriteTexture.get());
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a later quad in the same plane still blends over an earlier one.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // seen from either side
  // A label authored flat on a face wins over that face.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the quads' depth towards the viewer.
  glPolygonOffset(-1.0f, -2.0f);
  glEnable(GL_BLEND);
  // The shader's colour is already multiplied by alpha, so the source factor is one; GL_SRC_ALPHA
  // would darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  // Blending, offset, depth function and culling are set back for the passes that follow; depth
  // testing and depth writes stay on.
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  result.drawCalls = 1;
  return result;
}

}  // namespace engine::detail
