#include "engine/render/world_quads.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/content_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/render/label_layout.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/glyph_sheet.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

// The picture is 8 × 4 pixels of one colour, hence the 32 entries. The aspect checks rely on it
// being twice as wide as tall.
SpritePtr Solid(const char* name) {
  return std::make_shared<Sprite>(
      name, std::make_shared<Picture>(name, 8, 4, std::vector<Color32>(32, {9, 9, 9, 255})));
}

class LabelLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::shared_ptr<Font> font = Font::Default();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use an empty
    // sheet pointer.
    ASSERT_TRUE(font);
    // The 48 is the size of an em in sheet pixels; the scale checks divide by the same number, so
    // the two must change together.
    sheet = std::make_unique<GlyphSheet>(font, 48, 8);
  }
  std::unique_ptr<GlyphSheet> sheet;
};

TEST_F(LabelLayoutTest, OneQuadPerGlyphScaledToTheFontSize) {
  const LabelLayout small = LayoutLabel(*sheet, "−1 blade", 2.0f, TextAnchor::MiddleCenter, 0);
  const LabelLayout large = LayoutLabel(*sheet, "−1 blade", 4.0f, TextAnchor::MiddleCenter, 0);
  ASSERT_EQ(small.quads.size(), 7u);  // the space has no quad
  ASSERT_EQ(large.quads.size(), 7u);
  const glm::vec2 smallSize = small.boundsMax - small.boundsMin;
  // Only the font size differs between the two layouts, so the block must grow in proportion: from
  // 2 to 4 doubles the width.
  EXPECT_NEAR((large.boundsMax - large.boundsMin).x, smallSize.x * 2.0f, 0.02f);
  // An em of 2 units: the text is about as tall as that and several times as wide.
  EXPECT_GT(smallSize.y, 1.0f);
  EXPECT_LT(smallSize.y, 2.5f);
  EXPECT_GT(smallSize.x, 6.0f);
  // Each quad shows its glyph's sheet image at the same scale.
  for (const LabelQuad& q : small.quads) {
    // The difference needs abs because v falls from uvMin to uvMax. Times the sheet size it gives
    // pixels: a glyph image 24 pixels wide is half of a 48 pixel em, so at font size 2 its quad is
    // 24 × 2 / 48 = 1 unit wide.
    const glm::vec2 pixels = glm::abs(q.uvMax - q.uvMin) * float(GlyphSheet::kSize);
    EXPECT_NEAR(pixels.x * 2.0f / 48.0f, q.max.x - q.min.x, 1e-3f);
    EXPECT_NEAR(pixels.y * 2.0f / 48.0f, q.max.y - q.min.y, 1e-3f);
    EXPECT_GT(q.uvMin.y, q.uvMax.y) << "sheet rows run top first";
  }
  // Empty text and a font size of zero both give an empty layout rather than a failure.
  EXPECT_TRUE(LayoutLabel(*sheet, "", 2.0f, TextAnchor::MiddleCenter, 0).quads.empty());
  EXPECT_TRUE(LayoutLabel(*sheet, "x1", 0.0f, TextAnchor::MiddleCenter, 0).quads.empty());
}

TEST_F(LabelLayoutTest, TheAlignmentPutsThatPointOfTheBlockAtTheOrigin) {
  // Against the upper left placement, the block moves left by its width times (0, ½, 1) and up
  // by its height times (0, ½, 1).
  const TextBlock block = LayoutText(sheet->font(), U"Hg", 1.0f, 0.0f);
  // This layout is the reference for the cases below, which compare bounds with bounds. Any gap
  // between the glyph quads and the edge of the block is then the same on both sides and cancels
  // out.
  const LabelLayout upperLeft = LayoutLabel(*sheet, "Hg", 1.0f, TextAnchor::UpperLeft, 0);
  ASSERT_EQ(upperLeft.quads.size(), 2u);
  EXPECT_LT(upperLeft.boundsMax.y, 0.01f) << "hangs below the origin";
  EXPECT_GT(upperLeft.boundsMin.x, -0.01f) << "starts right of the origin";
  struct Case {
    TextAnchor anchor;
    glm::vec2 shift;  // in block widths and heights
  };
  const Case cases[] = {
      {TextAnchor::UpperCenter, {-0.5f, 0.0f}}, {TextAnchor::UpperRight, {-1.0f, 0.0f}},
      {TextAnchor::MiddleLeft, {0.0f, 0.5f}},   {TextAnchor::MiddleCenter, {-0.5f, 0.5f}},
      {TextAnchor::LowerLeft, {0.0f, 1.0f}},    {TextAnchor::LowerRight, {-1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    const LabelLayout l = LayoutLabel(*sheet, "Hg", 1.0f, c.anchor, 0);
    // The shift is measured in the size of the whole block from LayoutText, not in the bounds of
    // the quads. For a block 1.2 wide and 1 high, MiddleCenter would move the quads by (−0.6,
    // 0.5).
    const glm::vec2 expected = c.shift * glm::vec2(block.width, block.height);
    EXPECT_NEAR(l.boundsMin.x - upperLeft.boundsMin.x, expected.x, 1e-4f);
    EXPECT_NEAR(l.boundsMin.y - upperLeft.boundsMin.y, expected.y, 1e-4f);
  }
  // Lines break at '\n' and at the wrap width, and stack downwards.
  const LabelLayout lines = LayoutLabel(*sheet, "x1\nx10", 1.0f, TextAnchor::UpperLeft, 0);
  // Two glyphs and three glyphs; the line break adds no quad.
  ASSERT_EQ(lines.quads.size(), 5u);
  // Quad 2 is the x that opens the second line. Since y points up, its top must lie under the
  // bottom of quad 0.
  EXPECT_LT(lines.quads[2].max.y, lines.quads[0].min.y);
  // The space has no quad, so the indices run a, b, a, b and quad 2 opens the second word. A width
  // of 1.5 is too narrow for both words at this size.
  const LabelLayout wrapped = LayoutLabel(*sheet, "ab ab", 1.0f, TextAnchor::UpperLeft, 1.5f);
  EXPECT_LT(wrapped.quads[2].max.y, wrapped.quads[0].min.y);
}

// A camera at the origin looking along +z over a 450 × 800 screen.
class WorldQuadsTest : public ::testing::Test {
 protected:
  WorldQuadsTest() {
    camera = CreateSceneObject("Camera")->AddComponent<Camera>();
    view = CameraProjection::Of(*camera, {450, 800});
  }
  TextRenderer* Label(const std::string& text, glm::vec3 at) {
    auto* r = CreateSceneObject("Label")->AddComponent<TextRenderer>();
    r->transform().SetPosition(at);
    r->text = text;
    return r;
  }
  SpriteRenderer* Icon(const SpritePtr& sprite, glm::vec3 at) {
    auto* r = CreateSceneObject("Icon")->AddComponent<SpriteRenderer>();
    r->transform().SetPosition(at);
    r->sprite = sprite;
    return r;
  }
  // The view depth of a built vertex.
  float Depth(const WorldQuadVertex& v) const { return (view.view * glm::vec4(v.position, 1)).z; }

  // Declared first, so it is ready before the constructor creates the camera object and is torn
  // down after the other members.
  Runtime runtime;
  Camera* camera = nullptr;
  CameraProjection view;
  WorldQuads quads;
};

TEST_F(WorldQuadsTest, ALevelsLabelsAndIconsShareOneGlyphSheetAndOneSpriteSheet) {
  const SpritePtr saws[3] = {Solid("A"), Solid("B"), Solid("C")};
  const std::string texts[] = {"+2", "x10", "−1 blade", "×0.5 spin", "x3"};
  size_t glyphQuads = 0;
  std::set<char32_t> distinct;
  for (int i = 0; i < 30; ++i) {
    const std::string& text = texts[i % 5];
    // The grid spans x from −8 to 7 and y from −6 to 6 at depth 40, all inside the view, with each
    // icon one unit above its label.
    Label(text, {float(i % 6) * 3 - 8, float(i / 6) * 3 - 6, 40});
    Icon(saws[i % 3], {float(i % 6) * 3 - 8, float(i / 6) * 3 - 5, 40});
    for (const char32_t c : DecodeUtf8(text)) {
      if (c == U' ') continue;
      ++glyphQuads;
      distinct.insert(c);
    }
  }
  // Behind the camera: not drawn, but laid out already, so its glyphs are ready.
  Label("fy", {0, 0, -50});
  // The five texts hold 19 different glyphs. These two make 21, so the count below fails if the
  // label behind the camera is not laid out.
  distinct.insert({U'f', U'y'});
  Icon(saws[0], {500, 0, 40});  // off to the side
  quads.Build(view);
  // 30 labels and 30 icons. The label behind and the icon at x = 500 are left out.
  EXPECT_EQ(quads.itemsInView(), 60);
  // The five texts have 2 + 3 + 7 + 8 + 2 = 22 glyphs and each is used six times: 132 glyph quads,
  // 162 with the icons.
  EXPECT_EQ(quads.quadCount(), glyphQuads + 30);
  EXPECT_EQ(quads.sprites().spriteCount(), 3u);
  ASSERT_NE(quads.glyphs(), nullptr);
  EXPECT_EQ(quads.glyphs()->glyphCount(), distinct.size());
  for (const WorldQuadVertex& v : quads.vertices()) {
    EXPECT_TRUE(v.sheet == 0.0f || v.sheet == 1.0f);
    EXPECT_GE(std::min(v.uv.x, v.uv.y), 0.0f);
    EXPECT_LE(std::max(v.uv.x, v.uv.y), 1.0f);
  }

  // Nothing changed: the next frame makes the same quads without touching the sheets.
  const auto before = quads.vertices();
  // The vertices above were copied, so they still hold the first result after the second Build. An
  // unchanged version shows that no glyph was added again.
  const uint64_t glyphVersion = quads.glyphs()->version();
  quads.Build(view);
  EXPECT_EQ(quads.glyphs()->version(), glyphVersion);
  ASSERT_EQ(quads.vertices().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(quads.vertices()[i].position, before[i].position);
}

TEST_F(WorldQuadsTest, QuadsRunBackToFrontAndFollowTheirFields) {
  const SpritePtr sprite = Solid("A");
  SpriteRenderer* near = Icon(sprite, {0, 0, 5});
  SpriteRenderer* far = Icon(sprite, {0, 0, 20});
  TextRenderer* label = Label("x1", {0, 0, 10});
  quads.Build(view);
  ASSERT_EQ(quads.quadCount(), 4u);
  const auto& v = quads.vertices();
  EXPECT_NEAR(Depth(v[0]), 20.0f, 1e-3f);
  EXPECT_EQ(v[4].sheet, 0.0f);
  EXPECT_NEAR(Depth(v[12]), 5.0f, 1e-3f);

  // A changed text is laid out again; a far sprite moved near changes places.
  label->text = "x10";
  far->transform().SetPosition({0, 0, 2});
  quads.Build(view);
  ASSERT_EQ(quads.quadCount(), 5u);
  EXPECT_NEAR(Depth(quads.vertices()[0]), 10.0f, 1e-3f);
  EXPECT_NEAR(Depth(quads.vertices().back()), 2.0f, 1e-3f);

  // Disabled, clear, destroyed or without a sprite: not drawn.
  near->SetEnabled(false);
  far->color.a = 0.0f;
  Destroy(&label->object());
  Icon(nullptr, {0, 0, 5});
  runtime.Frame();
  quads.Build(view);
  EXPECT_EQ(quads.quadCount(), 0u);
  EXPECT_EQ(quads.itemsInView(), 0);
}

TEST_F(WorldQuadsTest, AQuadFacesItsTransformOrTheCamera) {
  const SpritePtr sprite = Solid("A");  // 8 × 4: half as tall as wide
  SpriteRenderer* icon = Icon(sprite, {0, 0, 10});
  // With the aspect kept, the 8 × 4 picture fills this square only in width and comes out 2 × 1.
  icon->size = {2, 2};
  icon->transform().SetEulerAngles({0, 90, 0});  // its x axis now runs along −z
  quads.Build(view);
  ASSERT_EQ(quads.quadCount(), 1u);
  const auto& turned = quads.vertices();
  // Corners 0 and 3 are the ends of the width, corners 0 and 1 those of the height. After the turn
  // the width lies along z, so x stays 0 and z differs by 2.
  EXPECT_NEAR(turned[0].position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(turned[3].position.z - turned[0].position.z), 2.0f, 1e-4f);
  EXPECT_NEAR(turned[1].position.y - turned[0].position.y, 1.0f, 1e-4f) << "aspect kept";

  // The 90 degree turn no longer counts: all corners share the depth of the icon and the width is
  // back on x.
  icon->facing = QuadFacing::Camera;
  quads.Build(view);
  const auto& facing = quads.vertices();
  for (const WorldQuadVertex& v : facing) EXPECT_NEAR(Depth(v), 10.0f, 1e-4f);
  EXPECT_NEAR(facing[3].position.x - facing[0].position.x, 2.0f, 1e-4f);

  // The picture is now stretched over the full size, so the height goes from 1 to 2.
  icon->preserveAspect = false;
  quads.Build(view);
  EXPECT_NEAR(quads.vertices()[1].position.y - quads.vertices()[0].position.y, 2.0f, 1e-4f);
}

using WorldContent = testing::ContentTest;

TEST_F(WorldContent, TextAndSpriteRenderersReadTheirFieldsAndRefuseBadOnes) {
  files->Add("sprites/Coin.png", EncodePng(Picture("Coin", 2, 2, std::vector<Color32>(4))));
  files->Add("templates/Gate.json", R"({"name": "Gate", "children": [
    {"name": "Label", "components": [{"type": "TextRenderer", "text": "x10", "fontSize": 4,
      "color": "#FF0000", "alignment": "LowerCenter", "wrapWidth": 18, "facing": "Camera"}]},
    {"name": "Icon", "components": [{"type": "SpriteRenderer", "sprite": {"sprite": "Coin"},
      "color": "#00FF00", "size": [3, 2], "preserveAspect": false, "facing": "Transform"}]}]})");
  TemplatePtr gate = store->LoadTemplate("Gate");
  ASSERT_TRUE(gate) << ::testing::PrintToString(Errors());
  SceneObject* copy = Instantiate(gate);
  const auto* text = copy->transform().Find("Label")->object().GetComponent<TextRenderer>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "x10");
  EXPECT_EQ(text->fontSize, 4.0f);
  EXPECT_EQ(text->color, Color(1, 0, 0, 1));
  EXPECT_EQ(text->alignment, TextAnchor::LowerCenter);
  EXPECT_EQ(text->wrapWidth, 18.0f);
  EXPECT_EQ(text->facing, QuadFacing::Camera);
  const auto* icon = copy->transform().Find("Icon")->object().GetComponent<SpriteRenderer>();
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->sprite);
  EXPECT_EQ(icon->sprite->name(), "Coin");
  EXPECT_EQ(icon->size, glm::vec2(3, 2));
  EXPECT_FALSE(icon->preserveAspect);
  EXPECT_EQ(icon->facing, QuadFacing::Transform);

  files->Add("templates/Bad.json", R"({"name": "Bad", "components": [
    {"type": "TextRenderer", "fontSize": 0}, {"type": "SpriteRenderer", "size": [-1, 1]}]})");
  EXPECT_FALSE(store->LoadTemplate("Bad"));
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("templates/Bad.json: /components/0/fontSize") != std::string::npos;
  })) << ::testing::PrintToString(errors);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("templates/Bad.json: /components/1/size") != std::string::npos;
  })) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace engine
