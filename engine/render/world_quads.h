#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

struct CameraProjection;
class GlyphSheet;
class SpriteSheet;

// One corner of a world sprite or glyph quad as the drawing side sends it.
struct WorldQuadVertex {
  glm::vec3 position;
  glm::vec2 uv;
  uint32_t color;  // RGBA bytes, not premultiplied
  float sheet;     // 0: the glyph sheet, 1: the sprite sheet
};

// The world's texts and sprites as one list of quads for one camera: every enabled
// TextRenderer and SpriteRenderer in view, back to front so that they blend over each other,
// all taken from one glyph sheet and one sprite sheet. Text layouts are kept between frames
// and made again only when a text's fields change. Needs no GL, so it runs headless too.
class WorldQuads {
 public:
  WorldQuads();
  ~WorldQuads();
  WorldQuads(const WorldQuads&) = delete;
  WorldQuads& operator=(const WorldQuads&) = delete;

  void Build(const CameraProjection& view);

  // Four corners per quad: bottom left, top left, top right, bottom right.
  const std::vector<WorldQuadVertex>& vertices() const;
  size_t quadCount() const { return vertices().size() / 4; }
  // Texts and sprites that passed the frustum test in the last Build.
  int itemsInView() const;

  // Null until the first text is laid out, or when the system has no usable font.
  const GlyphSheet* glyphs() const;
  const SpriteSheet& sprites() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
