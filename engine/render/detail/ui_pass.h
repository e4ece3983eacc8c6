#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/gl.h"
#include "engine/text/font.h"
#include "engine/ui/ui_tree.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace engine::detail {

// Glyph images packed in rows into one single-channel texture, keyed by code point and
// pixel size; when full it starts over.
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  struct Entry {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
  };

  void Init();
  // The glyph's place in the atlas, rasterizing it on first use; nullptr for a glyph without
  // an image (a space) or one that fits nowhere. `flushed` is set when the atlas started over,
  // which makes entries handed out before that point stale.
  const Entry* Find(Font& font, char32_t codepoint, int pixelSize, bool& flushed);
  GLuint texture() const { return m_texture.get(); }

 private:
  void Clear();

  GlTexture m_texture;
  std::unordered_map<uint64_t, Entry> m_entries;
  int m_x = 1;
  int m_y = 1;
  int m_rowHeight = 0;
  Font::GlyphImage m_image;
};

// Draws the UI canvases over the scene in screen pixels: images (sprite or plain, tinted,
// filled), texts from the default font at the pixel size they show at, with the canvas
// groups' alpha and the pressed tint of buttons. Consecutive graphics that share a texture go
// in one draw call.
class UiPass {
 public:
  bool Init(std::string& error);
  // Returns the draw calls made.
  int Draw(glm::ivec2 screenSize);

 private:
  struct Vertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec2 local;  // 0 to 1 across the graphic's rectangle, for fills
    glm::vec4 fill;   // kind (0 none, 1 linear, 2 radial), amount, and two numbers per kind
    glm::vec2 centre;
    uint32_t color;
  };
  struct Batch {
    GLuint texture;
    bool alphaOnly;
    size_t first;
    size_t count;
  };

  void AddImage(const Image& image, float alpha, bool pressed);
  void AddText(const Text& text, float alpha);
  void AddQuad(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color,
               GLuint texture, bool alphaOnly, const glm::vec4& fill = glm::vec4(0.0f),
               glm::vec2 centre = glm::vec2(0.0f));
  GLuint SpriteTexture(const std::shared_ptr<const Sprite>& sprite);

  GlProgram m_program;
  GLint m_screenSize = -1;
  GLint m_alphaOnly = -1;
  GlVertexArray m_vertexArray;
  GlBuffer m_vertices;
  GlTexture m_white;
  GlyphAtlas m_atlas;
  bool m_atlasFlushed = false;
  std::vector<Vertex> m_data;
  std::vector<Batch> m_batches;
  std::vector<UiGraphicEntry> m_graphics;
  struct SpriteEntry {
    std::weak_ptr<const Sprite> sprite;
    GlTexture texture;
  };
  std::map<const Sprite*, SpriteEntry> m_sprites;
};

}  // namespace engine::detail
