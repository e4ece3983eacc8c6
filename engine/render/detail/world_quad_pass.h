#pragma once

#include <cstdint>
#include <string>

#include "engine/render/detail/gl.h"
#include "engine/render/world_quads.h"

namespace engine {
struct CameraProjection;
}

namespace engine::detail {

// Draws the world's texts and sprites for one camera in a single indexed draw call: quads
// from WorldQuads, the glyph sheet and the sprite sheet bound side by side, depth-tested
// against the scene and blended, back to front. Sheets are sent again only when they change.
class WorldQuadPass {
 public:
  bool Init(std::string& error);

  struct DrawResult {
    int drawCalls = 0;
    int items = 0;
  };
  DrawResult Draw(const CameraProjection& view);

 private:
  void SendSheets();
  void GrowIndices(size_t quads);

  WorldQuads m_quads;
  GlProgram m_program;
  GLint m_viewProjection = -1;
  GlVertexArray m_vertexArray;
  GlBuffer m_vertices;
  GlBuffer m_indices;
  size_t m_indexedQuads = 0;
  GlTexture m_glyphTexture;
  GlTexture m_spriteTexture;
  uint64_t m_glyphVersion = 0;
  uint64_t m_spriteVersion = 0;
};

}  // namespace engine::detail
