#include "engine/render/world_quads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/render/camera_projection.h"
#include "engine/render/label_layout.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/glyph_sheet.h"

namespace engine {
namespace {

// Glyphs are made once at this em size and scaled; mip levels keep distant text smooth, and
// the padding keeps those levels from mixing neighbouring glyphs.
constexpr int kGlyphPixels = 48;
constexpr int kSheetPadding = 8;

// NaN becomes 0 before the conversion to bytes. Red lands in the lowest byte and alpha in the
// highest: opaque red is 0xFF0000FF.
uint32_t Pack(const Color& c) {
  const Color32 b = Color32::FromColor({std::isnan(c.r) ? 0 : c.r, std::isnan(c.g) ? 0 : c.g,
                                        std::isnan(c.b) ? 0 : c.b, std::isnan(c.a) ? 0 : c.a});
  return uint32_t{b.r} | uint32_t{b.g} << 8 | uint32_t{b.b} << 16 | uint32_t{b.a} << 24;
}

uint64_t KeyOf(const Component& c) {
  const Handle h = c.handle();
  return (uint64_t{h.generation} << 32) | h.index;
}

// A text's layout and the fields it was made from.
struct CachedLabel {
  std::string text;
  float fontSize = 0.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float wrapWidth = 0.0f;
  // The layout holds texture coordinates into the glyph sheet, so it is worthless once that sheet
  // has started over, even if the text is the same.
  uint64_t sheetGeneration = 0;
  uint64_t usedInBuild = 0;
  LabelLayout layout;
};

// A text or sprite in view: its local rectangles turn into world corners along two axes.
struct Item {
  float depth = 0.0f;
  glm::vec3 origin{0.0f};
  glm::vec3 axisX{0.0f};
  glm::vec3 axisY{0.0f};
  uint32_t color = 0;
  // Points into the label cache. An unordered_map does not move its elements when it grows, so
  // adding further labels leaves this valid.
  const LabelLayout* label = nullptr;  // a text, or else a sprite
  glm::vec2 spriteHalf{0.0f};
  SpriteSheet::Entry sprite;  // copied: a sheet that starts over frees its entries
};

}  // namespace

struct WorldQuads::State {
  std::unique_ptr<GlyphSheet> glyphs;
  // Remembers a failed lookup, so that the default font is not asked for again in each build.
  bool fontMissing = false;
  SpriteSheet sprites{kSheetPadding};
  std::unordered_map<uint64_t, CachedLabel> labels;
  uint64_t build = 0;
  std::vector<Item> items;
  std::vector<WorldQuadVertex> vertices;
  int inView = 0;

  GlyphSheet* Glyphs() {
    if (!glyphs && !fontMissing) {
      std::shared_ptr<Font> font = Font::Default();
      fontMissing = !font;
      if (font) glyphs = std::make_unique<GlyphSheet>(std::move(font), kGlyphPixels, kSheetPadding);
    }
    return glyphs.get();
  }

  const LabelLayout& LayoutOf(const TextRenderer& r, GlyphSheet& sheet) {
    CachedLabel& c = labels[KeyOf(r)];
    // Marked even when the layout is reused; Build drops labels that lack the current number.
    c.usedInBuild = build;
    if (c.sheetGeneration != sheet.generation() || c.text != r.text || c.fontSize != r.fontSize ||
        c.alignment != r.alignment || c.wrapWidth != r.wrapWidth) {
      c.text = r.text;
      c.fontSize = r.fontSize;
      c.alignment = r.alignment;
      c.wrapWidth = r.wrapWidth;
      c.sheetGeneration = sheet.generation();
      c.layout = LayoutLabel(sheet, r.text, r.fontSize, r.alignment, r.wrapWidth);
    }
    return c.layout;
  }

  void Collect(const CameraProjection& view);
  void Emit();
};

void WorldQuads::State::Collect(const CameraProjection& view) {
  items.clear();
  const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
  // The camera's right and up in world space are the first two rows of its view matrix.
  const glm::vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
  const glm::vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
  // The third row together with its translation gives the view-space z of a point, used below as
  // the sorting depth.
  const glm::vec3 ahead{view.view[0][2], view.view[1][2], view.view[2][2]};
  const float aheadOffset = view.view[3][2];

  // Placement of a local rectangle [lo, hi]; false when it is out of view.
  auto place = [&](Item& item, const Transform& t, QuadFacing facing, glm::vec2 lo, glm::vec2 hi) {
    const glm::mat4& m = t.localToWorldMatrix();
    item.origin = glm::vec3(m[3]);
    // Facing the camera, the quad takes only the lengths of the object's axes, so scale counts but
    // rotation does not. An object scaled by 2 along x gets the camera's right vector times 2.
    if (facing == QuadFacing::Camera) {
      item.axisX = right * glm::length(glm::vec3(m[0]));
      item.axisY = up * glm::length(glm::vec3(m[1]));
    } else {
      item.axisX = glm::vec3(m[0]);
      item.axisY = glm::vec3(m[1]);
    }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const glm::vec2 half = (hi - lo) * 0.5f;
    const glm::vec3 centre = item.origin + item.axisX * mid.x + item.axisY * mid.y;
    // The sum of both half axes reaches at least as far as any corner, even when the axes are
    // skewed. Half axes of 3 and 4 give 7, while the corners of an unskewed quad are 5 away.
    const float radius = glm::length(item.axisX * half.x) + glm::length(item.axisY * half.y);
    if (!frustum.IntersectsSphere(centre, radius)) return false;
    item.depth = glm::dot(ahead, centre) + aheadOffset;
    return true;
  };

  // The font is loaded only once some text is enabled. Without a font the texts are left out and
  // the sprites still drawn.
  if (GlyphSheet* sheet = TextRenderer::enabledRenderers().empty() ? nullptr : Glyphs()) {
    for (const TextRenderer* r : TextRenderer::enabledRenderers()) {
      if (r->text.empty() || r->color.a <= 0.0f) continue;
      // Comes before the view test, which needs the layout's bounds; this also marks texts out of
      // view as used, so turning the camera away does not throw their layouts out.
      const LabelLayout& layout = LayoutOf(*r, *sheet);
      if (layout.quads.empty()) continue;
      Item item;
      item.label = &layout;
      item.color = Pack(r->color);
      if (place(item, r->transform(), r->facing, layout.boundsMin, layout.boundsMax)) {
        items.push_back(item);
      }
    }
  }
  for (const SpriteRenderer* r : SpriteRenderer::enabledRenderers()) {
    if (!r->sprite || r->color.a <= 0.0f) continue;
    const glm::vec2 half = r->DrawnSize() * 0.5f;
    // Written as a negation so that a NaN size is skipped too.
    if (!(half.x > 0.0f && half.y > 0.0f)) continue;
    Item item;
    item.color = Pack(r->color);
    item.spriteHalf = half;
    if (!place(item, r->transform(), r->facing, -half, half)) continue;
    // Looked up only after the view test, so sprites out of view take no room in the sheet.
    const SpriteSheet::Entry* entry = sprites.Find(r->sprite);
    if (!entry) continue;
    item.sprite = *entry;
    items.push_back(item);
  }
}

void WorldQuads::State::Emit() {
  // Far items come first, so that see-through pixels of nearer ones blend over them. At equal
  // depth the order of collection stays, with texts before sprites.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  vertices.clear();
  auto quad = [&](const Item& item, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                  float sheet) {
    auto at = [&](float x, float y) { return item.origin + item.axisX * x + item.axisY * y; };
    // The corners go bottom left, top left, top right, bottom right: clockwise with x to the right
    // and y up. The last value names the sheet to sample, 0 for glyphs and 1 for sprites.
    vertices.push_back({at(lo.x, lo.y), {uvLo.x, uvLo.y}, item.color, sheet});
    vertices.push_back({at(lo.x, hi.y), {uvLo.x, uvHi.y}, item.color, sheet});
    vertices.push_back({at(hi.x, hi.y), {uvHi.x, uvHi.y}, item.color, sheet});
    vertices.push_back({at(hi.x, lo.y), {uvHi.x, uvLo.y}, item.color, sheet});
  };
  for (const Item& item : items) {
    if (item.label) {
      for (const LabelQuad& q : item.label->quads) quad(item, q.min, q.max, q.uvMin, q.uvMax, 0.0f);
    } else {
      quad(item, -item.spriteHalf, item.spriteHalf, item.sprite.uvMin, item.sprite.uvMax, 1.0f);
    }
  }
}

WorldQuads::WorldQuads() : m_state(std::make_unique<State>()) {}
WorldQuads::~WorldQuads() = default;

void WorldQuads::Build(const CameraProjection& view) {
  State& s = *m_state;
  // Raised before gathering, since Collect stamps the labels it uses with this number; both
  // attempts share it.
  ++s.build;
  // A sheet that starts over while the frame is gathered leaves earlier entries stale: the
  // frame is gathered once more on the fresh sheet.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The glyph sheet may not exist until Collect makes it; 0 stands in for its generation until
    // then.
    const uint64_t glyphGeneration = s.glyphs ? s.glyphs->generation() : 0;
    const uint64_t spriteGeneration = s.sprites.generation();
    s.Collect(view);
    const uint64_t glyphNow = s.glyphs ? s.glyphs->generation() : 0;
    if (glyphNow == glyphGeneration && s.sprites.generation() == spriteGeneration) break;
  }
  // Layouts of texts gone since are dropped once any text has gone.
  if (s.labels.size() > TextRenderer::enabledRenderers().size()) {
    // With ten labels cached and one text disabled, 10 > 9 starts the clean-up. Labels used in
    // this build stay, and those are the only ones the items point to, so it can run before Emit.
    std::erase_if(s.labels, [&](const auto& entry) { return entry.second.usedInBuild != s.build; });
  }
  s.inView = static_cast<int>(s.items.size());
  s.Emit();
}

const std::vector<WorldQuadVertex>& WorldQuads::vertices() const {
  return m_state->vertices;
}

int WorldQuads::itemsInView() const {
  return m_state->inView;
}

const GlyphSheet* WorldQuads::glyphs() const {
  return m_state->glyphs.get();
}

const SpriteSheet& WorldQuads::sprites() const {
  return m_state->sprites;
}

}  // namespace engine
