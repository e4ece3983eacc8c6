#include "engine/render/detail/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/assets/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tree.h"

namespace engine::detail {
namespace {

// Positions arrive in screen pixels with the origin at the bottom left. On an 800 by 600 screen
// (400, 300) becomes 400 / 800 * 2 - 1 = 0 on both axes, the middle of clip space.
constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aFill;
layout(location = 4) in vec2 aCentre;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec2 vLocal;
out vec4 vFill;
out vec2 vCentre;
out vec4 vColor;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vFill = aFill;
  vCentre = aCentre;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fills: linear (z: 0 along x, 1 along y; w: 1 from the far end) or radial (z: start angle,
// w: signed sweep, negative clockwise) around vCentre, showing the share vFill.y.
constexpr const char* kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vFill;
in vec2 vCentre;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
  if (vFill.x > 0.5 && vFill.x < 1.5) {
    float t = vFill.z < 0.5 ? vLocal.x : vLocal.y;
    if (vFill.w > 0.5) t = 1.0 - t;
    if (t > vFill.y) discard;
  } else if (vFill.x > 1.5) {
    vec2 d = vLocal - vCentre;
    float a = atan(d.y, d.x) - vFill.z;
    if (vFill.w < 0.0) a = -a;
    a = mod(a + 12.566371, 6.2831853);
    if (a > vFill.y * abs(vFill.w) + 1e-4) discard;
  }
  vec4 t = texture(uTexture, vUv);
  fragColor = uAlphaOnly > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Buttons darken their graphic while pressed.
constexpr float kPressedTint = 0.78f;

// Red goes into the lowest byte, so on a little-endian machine memory holds r, g, b, a, the order
// in which the four-byte colour attribute reads them. NaN is turned into 0 first because clamp
// would let it through to lround. A channel of 0.5 gives 127.5 and rounds to 128.
uint32_t Pack(const Color& c) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(
        std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// The fill parameters of a filled image (see the fragment shader).
void FillOf(const Image& image, glm::vec4& fill, glm::vec2& centre) {
  const float amount = image.fillAmount();
  const int origin = image.fillOrigin;
  const float pi = glm::pi<float>();
  const float halfPi = glm::half_pi<float>();
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 makes the shader measure from the far end: with amount 0.25 it keeps the pixels
      // where 1 - x is at most 0.25, so x from 0.75 up.
      fill = {1.0f, amount, 0.0f, origin == 1 ? 1.0f : 0.0f};
      return;
    case FillMethod::Vertical:
      fill = {1.0f, amount, 1.0f, origin == 1 ? 1.0f : 0.0f};
      return;
    case FillMethod::Radial90: {
      // Wraps any origin, negative ones too, into the table's range: -1 gives (-1 + 4) % 4 = 3.
      const int o = ((origin % 4) + 4) % 4;
      const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      centre = corners[o];
      // From the bottom left corner the rectangle spans the angles 0 to pi/2, so a clockwise fill
      // starts at pi/2 and sweeps down. Each following corner lies a quarter turn further
      // clockwise. A counterclockwise fill starts at the other end of the same quarter. Starts
      // below -pi do no harm, as the shader takes the angle difference modulo a full turn.
      const float clockwiseStart = halfPi - static_cast<float>(o) * halfPi;
      const float start = image.fillClockwise ? clockwiseStart : clockwiseStart - halfPi;
      fill = {2.0f, amount, start, image.fillClockwise ? -halfPi : halfPi};
      return;
    }
    case FillMethod::Radial180: {
      const int o = ((origin % 4) + 4) % 4;
      const glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      centre = edges[o];
      // Same scheme with half turns: from the middle of the bottom edge the rectangle spans 0 to
      // pi, so clockwise starts at pi and counterclockwise at 0.
      const float clockwiseStart = pi - static_cast<float>(o) * halfPi;
      const float start = image.fillClockwise ? clockwiseStart : clockwiseStart - pi;
      fill = {2.0f, amount, start, image.fillClockwise ? -pi : pi};
      return;
    }
    case FillMethod::Radial360: {
      const int o = ((origin % 4) + 4) % 4;
      // The sweep is a whole turn, so both directions share one start angle and only the sign of
      // the sweep differs.
      const float starts[4] = {-halfPi, 0.0f, halfPi, pi};  // bottom, right, top, left
      centre = {0.5f, 0.5f};
      fill = {2.0f, amount, starts[o], image.fillClockwise ? -2.0f * pi : 2.0f * pi};
      return;
    }
  }
}

}  // namespace

void GlyphAtlas::Init() {
  m_texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, m_texture.get());
  // The texture has no mipmaps, and GL's default minifying filter needs them, so the filter has to
  // be set for the texture to be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Clear();
}

// Gives the texture fresh zeroed storage and forgets every entry, which leaves pointers returned
// by Find dangling. The texture name stays the same, so batches that already refer to it remain
// valid while their uvs do not.
void GlyphAtlas::Clear() {
  const std::vector<uint8_t> zero(static_cast<size_t>(kSize) * kSize, 0);
  glBindTexture(GL_TEXTURE_2D, m_texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  m_entries.clear();
  // Starting at 1 leaves an empty texel along the atlas border, as the gaps between glyphs do
  // further in.
  m_x = 1;
  m_y = 1;
  m_rowHeight = 0;
}

// Looks the glyph up, and on a miss rasterizes it and places it at the cursor, moving to a new row
// or an emptied atlas when there is no room. The pointer survives later insertions, since
// unordered_map does not move its elements, but not a Clear. `flushed` is only ever set to true
// here, so the caller has to start it at false.
const GlyphAtlas::Entry* GlyphAtlas::Find(Font& font, char32_t codepoint, int pixelSize,
                                          bool& flushed) {
  const uint64_t key = (uint64_t{static_cast<uint32_t>(pixelSize)} << 32) | codepoint;
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    // A width of 0 marks a glyph already known to have no image.
    return it->second.width > 0 ? &it->second : nullptr;
  }
  Entry entry;
  if (!font.Rasterize(codepoint, pixelSize, m_image) || m_image.width == 0 || m_image.height == 0) {
    // The zero-sized entry is stored so that the font is not asked again for this glyph until the
    // atlas is cleared.
    m_entries.emplace(key, entry);
    return nullptr;
  }
  // Checked before anything is moved or cleared, because even an empty atlas could not hold it.
  // With a free texel on either side the largest image is 1022 by 1022.
  if (m_image.width + 2 > kSize || m_image.height + 2 > kSize) return nullptr;
  // Starts a new row below the tallest glyph of this one. With m_x at 1000 a glyph 30 wide would
  // need 1031 texels, so it moves down; a row at y 1 with height 20 puts the next at y 22.
  if (m_x + m_image.width + 1 > kSize) {
    m_x = 1;
    m_y += m_rowHeight + 1;
    m_rowHeight = 0;
  }
  // Clear puts the cursor back at (1, 1), where the size check above guarantees a fit, so the
  // upload below simply carries on from there.
  if (m_y + m_image.height + 1 > kSize) {
    Clear();
    flushed = true;
  }
  glBindTexture(GL_TEXTURE_2D, m_texture.get());
  // Rows are one byte per texel and tightly packed. With GL's default alignment of 4, a glyph 7
  // wide would be read as if its rows were 8 bytes apart.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The image's rows run top first; the atlas keeps them so, and the uvs say which is which.
  glTexSubImage2D(GL_TEXTURE_2D, 0, m_x, m_y, m_image.width, m_image.height, GL_RED,
                  GL_UNSIGNED_BYTE, m_image.coverage.data());
  const float size = static_cast<float>(kSize);
  entry.uvMin = {static_cast<float>(m_x) / size, static_cast<float>(m_y) / size};
  entry.uvMax = {static_cast<float>(m_x + m_image.width) / size,
                 static_cast<float>(m_y + m_image.height) / size};
  entry.width = m_image.width;
  entry.height = m_image.height;
  entry.left = m_image.left;
  entry.top = m_image.top;
  // The spare texel keeps linear filtering at a glyph's edge from picking up its neighbour.
  m_x += m_image.width + 1;
  m_rowHeight = std::max(m_rowHeight, m_image.height);
  return &m_entries.emplace(key, entry).first->second;
}

bool UiPass::Init(std::string& error) {
  m_program = BuildProgram(kVertexShader, kFragmentShader, error);
  if (!m_program) return false;
  m_screenSize = glGetUniformLocation(m_program.get(), "uScreenSize");
  m_alphaOnly = glGetUniformLocation(m_program.get(), "uAlphaOnly");
  // glUniform1i writes to the program in use, so this comes first. Unit 0 is the one Draw binds
  // its textures to.
  glUseProgram(m_program.get());
  glUniform1i(glGetUniformLocation(m_program.get(), "uTexture"), 0);

  m_vertexArray = MakeVertexArray();
  m_vertices = MakeBuffer();
  // The vertex array records each attribute pointer together with the buffer bound at that moment,
  // so both are bound before the loop. Draw later refills the same buffer, which keeps these
  // pointers valid.
  glBindVertexArray(m_vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.get());
  struct Attribute {
    GLint size;
    GLenum type;
    GLboolean normalized;
    size_t offset;
  };
  // An entry's index is its attribute location in the vertex shader, so the order here and the
  // loop's count must follow the shader. The colour is normalized: byte 255 reaches the shader as
  // 1.0.
  const Attribute attributes[] = {
      {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
      {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
      {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local)},
      {4, GL_FLOAT, GL_FALSE, offsetof(Vertex, fill)},
      {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, centre)},
      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)},
  };
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, attributes[i].type, attributes[i].normalized,
                          sizeof(Vertex), reinterpret_cast<const void*>(attributes[i].offset));
  }
  glBindVertexArray(0);

  m_white = MakeTexture();
  // Images without a sprite sample this texel; multiplying by white leaves their colour as it is,
  // so they need no shader of their own.
  const uint32_t white = 0xffffffffu;
  glBindTexture(GL_TEXTURE_2D, m_white.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  m_atlas.Init();
  return true;
}

// Uploads a sprite's picture once and finds it again by the sprite's address; `sprite` must not be
// null. The cache holds only a weak reference, and Draw removes expired entries before building,
// so a new sprite at a reused address does not get the old texture.
GLuint UiPass::SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  auto it = m_sprites.find(sprite.get());
  if (it != m_sprites.end()) return it->second.texture.get();
  SpriteEntry entry{sprite, MakeTexture()};
  const Picture& picture = sprite->picture();
  glBindTexture(GL_TEXTURE_2D, entry.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Picture rows run bottom first, as GL wants them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, picture.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Read before the entry is moved into the map.
  const GLuint name = entry.texture.get();
  m_sprites.emplace(sprite.get(), std::move(entry));
  return name;
}

void UiPass::AddQuad(const glm::vec3 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, uint32_t color,
                     GLuint texture, bool alphaOnly, const glm::vec4& fill, glm::vec2 centre) {
  // Only the last batch can be extended, because merging with an earlier one would change what
  // covers what. An image, a text and the same image again therefore take three batches.
  if (m_batches.empty() || m_batches.back().texture != texture ||
      m_batches.back().alphaOnly != alphaOnly) {
    m_batches.push_back({texture, alphaOnly, m_data.size(), 0});
  }
  // Corners: bottom left, top left, top right, bottom right.
  const Vertex v[4] = {
      {glm::vec2(corners[0]), {uvMin.x, uvMin.y}, {0, 0}, fill, centre, color},
      {glm::vec2(corners[1]), {uvMin.x, uvMax.y}, {0, 1}, fill, centre, color},
      {glm::vec2(corners[2]), {uvMax.x, uvMax.y}, {1, 1}, fill, centre, color},
      {glm::vec2(corners[3]), {uvMax.x, uvMin.y}, {1, 0}, fill, centre, color},
  };
  // Two triangles sharing the diagonal from bottom left to top right.
  m_data.insert(m_data.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
  m_batches.back().count += 6;
}

void UiPass::AddImage(const Image& image, float alpha, bool pressed) {
  const auto* rect = image.object().GetComponent<UiBox>();
  if (!rect) return;
  UiRect r = UiLayout::RectOf(*rect);
  if (image.preserveAspect && image.sprite && image.sprite->height() > 0 && r.size.y > 0.0f) {
    const float aspect =
        static_cast<float>(image.sprite->width()) / static_cast<float>(image.sprite->height());
    const glm::vec2 fitted = r.size.x / r.size.y > aspect ? glm::vec2(r.size.y * aspect, r.size.y)
                                                          : glm::vec2(r.size.x, r.size.x / aspect);
    r = {r.center() - fitted * 0.5f, fitted};
  }
  const Transform& t = image.transform();
  const glm::vec3 corners[4] = {
      t.TransformPoint({r.min, 0}), t.TransformPoint({r.min.x, r.max().y, 0}),
      t.TransformPoint({r.max(), 0}), t.TransformPoint({r.max().x, r.min.y, 0})};
  Color c = image.color;
  c.a *= alpha;
  if (pressed) c = {c.r * kPressedTint, c.g * kPressedTint, c.b * kPressedTint, c.a};
  if (c.a <= 0.0f) return;
  glm::vec4 fill(0.0f);
  glm::vec2 centre(0.0f);
  if (image.type == ImageType::Filled) {
    if (image.fillAmount() <= 0.0f) return;
    FillOf(image, fill, centre);
  }
  const GLuint texture = image.sprite ? SpriteTexture(image.sprite) : m_white.get();
  AddQuad(corners, {0, 0}, {1, 1}, Pack(c), texture, false, fill, centre);
}

void UiPass::AddText(const Text& text, float alpha) {
  std::shared_ptr<Font> font = Font::Default();
  const auto* rect = text.object().GetComponent<UiBox>();
  if (!font || !rect || text.text.empty() || text.fontSize <= 0) return;
  Color c = text.color;
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const uint32_t color = Pack(c);
  const UiRect r = UiLayout::RectOf(*rect);
  const Transform& t = text.transform();
  const glm::mat4& m = t.localToWorldMatrix();
  // Screen pixels per local unit: glyphs are made at the size they show at.
  const float scale = std::max(glm::length(glm::vec3(m[0])), 1e-4f);
  const FittedText fitted = FitText(*font, text, r.size);
  const TextBlock& block = fitted.block;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fitted.fontSize * scale)));
  const bool upright =
      std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && m[0][0] > 0.0f && m[1][1] > 0.0f;
  // Glyph image pixels along the text's own axes, in screen space.
  const glm::vec3 ax = upright ? glm::vec3(1, 0, 0) : glm::vec3(m[0]) / scale;
  const float scaleY = std::max(glm::length(glm::vec3(m[1])), 1e-4f);
  const glm::vec3 ay = upright ? glm::vec3(0, 1, 0) : glm::vec3(m[1]) / scaleY;

  const int anchor = static_cast<int>(text.alignment);
  const float alignX = static_cast<float>(anchor % 3) * 0.5f;
  const float alignY = static_cast<float>(anchor / 3) * 0.5f;
  const float top = r.max().y - (r.size.y - block.height) * alignY;
  for (const PlacedGlyph& g : block.glyphs) {
    bool flushed = false;
    const GlyphAtlas::Entry* e = m_atlas.Find(*font, g.codepoint, pixelSize, flushed);
    m_atlasFlushed = m_atlasFlushed || flushed;
    if (!e) continue;
    const float lineLeft =
        r.min.x + (r.size.x - block.lineWidths[static_cast<size_t>(g.line)]) * alignX;
    const float baseline = top - block.ascender - block.lineHeight * static_cast<float>(g.line);
    glm::vec3 origin = t.TransformPoint({lineLeft + g.x, baseline, 0.0f});
    if (upright) origin = glm::vec3(std::round(origin.x), std::round(origin.y), origin.z);
    const float w = static_cast<float>(e->width);
    const float h = static_cast<float>(e->height);
    const float left = static_cast<float>(e->left);
    const float bottom = static_cast<float>(e->top) - h;
    // The share of the glyph image inside the rectangle along each axis, from its lower left.
    glm::vec2 from{0.0f};
    glm::vec2 to{1.0f};
    if (fitted.clipped) {
      const glm::vec2 lo{lineLeft + g.x + left / scale, baseline + bottom / scaleY};
      const glm::vec2 size{w / scale, h / scaleY};
      from = glm::clamp((r.min - lo) / size, 0.0f, 1.0f);
      to = glm::clamp((r.max() - lo) / size, 0.0f, 1.0f);
      if (from.x >= to.x || from.y >= to.y) continue;
    }
    const auto corner = [&](float fx, float fy) {
      return origin + ax * (left + w * fx) + ay * (bottom + h * fy);
    };
    const glm::vec3 corners[4] = {corner(from.x, from.y), corner(from.x, to.y), corner(to.x, to.y),
                                  corner(to.x, from.y)};
    // Atlas rows run top first, so the image's bottom takes the larger v.
    const glm::vec2 uvMin{glm::mix(e->uvMin.x, e->uvMax.x, from.x),
                          glm::mix(e->uvMax.y, e->uvMin.y, from.y)};
    const glm::vec2 uvMax{glm::mix(e->uvMin.x, e->uvMax.x, to.x),
                          glm::mix(e->uvMax.y, e->uvMin.y, to.y)};
    AddQuad(corners, uvMin, uvMax, color, m_atlas.texture(), true);
  }
}

int UiPass::Draw(glm::ivec2 screenSize) {
  // Textures of sprites nobody holds any more go.
  for (auto it = m_sprites.begin(); it != m_sprites.end();) {
    it = it->second.sprite.expired() ? m_sprites.erase(it) : std::next(it);
  }
  CollectUiGraphics(m_graphics);
  if (m_graphics.empty()) return 0;
  const EventSystem* events = EventSystem::Current();
  // When the glyph atlas fills up and starts over, the glyphs placed before that point are
  // stale: the frame is built once more on the fresh atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    m_data.clear();
    m_batches.clear();
    m_atlasFlushed = false;
    for (const UiGraphicEntry& entry : m_graphics) {
      if (const auto* image = dynamic_cast<const Image*>(entry.graphic)) {
        const auto* button = image->object().GetComponent<Button>();
        const bool pressed = events && button && events->IsPressed(*button);
        AddImage(*image, entry.alpha, pressed);
      } else if (const auto* text = dynamic_cast<const Text*>(entry.graphic)) {
        AddText(*text, entry.alpha);
      }
    }
    if (!m_atlasFlushed) break;
  }
  if (m_data.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(m_program.get());
  glUniform2f(m_screenSize, static_cast<float>(screenSize.x), static_cast<float>(screenSize.y));
  glBindVertexArray(m_vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, m_vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_data.size() * sizeof(Vertex)),
               m_data.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : m_batches) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glUniform1f(m_alphaOnly, batch.alphaOnly ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return static_cast<int>(m_batches.size());
}

}  // namespace engine::detail
