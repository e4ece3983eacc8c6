#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fit_to_content.h"
#include "engine/ui/image.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_box.h"

namespace engine {
namespace {

// The generation fills the high 32 bits and the index the low 32, so the same index under a new
// generation gets a different key. Generation 2, index 5 gives 0x0000000200000005.
uint64_t KeyOf(const Object& object) {
  const Handle h = object.handle();
  return (uint64_t{h.generation} << 32) | h.index;
}

// The result of one rectangle's last placement. writtenLocal, anchored and anchorRef are what
// Place compares with the present values to find out which side moved; round is the pass that last
// reached it.
struct Node {
  UiRect rect;
  glm::vec2 writtenLocal{0.0f};
  glm::vec2 anchored{0.0f};
  glm::vec2 anchorRef{0.0f};
  uint32_t round = 0;
};

// A measured size together with the inputs it was measured from. A fontSize of 0 marks an entry
// that has not been filled yet.
struct TextMeasure {
  std::string text;
  int fontSize = 0;
  float wrap = 0.0f;
  glm::vec2 size{0.0f};
};

// What layout remembers about the current World's UI objects, keyed by their handles.
struct LayoutState {
  std::unordered_map<uint64_t, Node> nodes;
  std::unordered_map<uint64_t, TextMeasure> texts;
  // RebuildAll raises this before it lays anything out. ForceRebuildLayoutImmediate leaves it
  // alone, so its nodes count as part of the latest pass.
  uint32_t round = 1;
};

LayoutState& state() {
  return World::Current().State<LayoutState>();
}

template <class T>
T* Enabled(const SceneObject& object) {
  T* component = object.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

bool IsRootCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    if (t->object().GetComponent<Canvas>()) return false;
  }
  return true;
}

// Alignment inside a rectangle as fractions: x from the left, y from the top.
glm::vec2 AlignmentOf(TextAnchor anchor) {
  // Works because TextAnchor lists three columns per row, top row first. MiddleRight is 5: 5 % 3 =
  // 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5.
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

glm::vec2 TextPreferred(const Text& text, float wrapWidth) {
  std::shared_ptr<Font> font = Font::Default();
  // Nothing is cached without a font, so the text is measured properly once one is there.
  if (!font) return {0.0f, 0.0f};
  // Each text keeps its unbroken and its broken measure apart, as both are asked for.
  TextMeasure& m = state().texts[KeyOf(text) * 2 + (wrapWidth > 0.0f ? 1 : 0)];
  // The cheap number comparisons come first and the string comparison after them. The last test
  // catches a new entry.
  if (m.fontSize != text.fontSize || m.wrap != wrapWidth || m.text != text.text ||
      m.fontSize == 0) {
    const TextBlock block =
        LayoutText(*font, DecodeUtf8(text.text), static_cast<float>(text.fontSize), wrapWidth);
    m = {text.text, text.fontSize, wrapWidth, {block.width, block.height}};
  }
  return m.size;
}

glm::vec2 CurrentSize(const UiBox& rect) {
  auto it = state().nodes.find(KeyOf(rect));
  return it != state().nodes.end() ? it->second.rect.size : rect.sizeBeyondAnchors;
}

struct ChildSizes {
  UiBox* rect;
  glm::vec2 min;
  glm::vec2 preferred;
  glm::vec2 flexible;
};

std::vector<ChildSizes> GroupChildren(const LineLayout& group) {
  const bool control[2] = {group.childControlWidth, group.childControlHeight};
  const bool expand[2] = {group.childForceExpandWidth, group.childForceExpandHeight};
  std::vector<ChildSizes> children;
  for (Transform* child : group.transform().children()) {
    SceneObject& object = child->object();
    if (!object.activeSelf()) continue;
    auto* rect = object.GetComponent<UiBox>();
    if (!rect) continue;
    ChildSizes sizes{rect, {}, {}, {}};
    const glm::vec2 min = UiLayout::MinSize(*rect);
    const glm::vec2 preferred = UiLayout::PreferredSize(*rect);
    const glm::vec2 current = rect->sizeBeyondAnchors;
    for (int a = 0; a < 2; ++a) {
      if (control[a]) {
        sizes.min[a] = min[a];
        sizes.preferred[a] = std::max(min[a], preferred[a]);
      } else {
        sizes.min[a] = current[a];
        sizes.preferred[a] = current[a];
      }
      sizes.flexible[a] = expand[a] ? 1.0f : 0.0f;
    }
    children.push_back(sizes);
  }
  if (group.reverseArrangement) std::reverse(children.begin(), children.end());
  return children;
}

int MainAxis(const LineLayout& group) {
  return dynamic_cast<const ColumnLayout*>(&group) ? 1 : 0;
}

glm::vec2 PaddingTotal(const LineLayout& group) {
  return {static_cast<float>(group.padding.left + group.padding.right),
          static_cast<float>(group.padding.top + group.padding.bottom)};
}

glm::vec2 GroupSize(const LineLayout& group, bool preferred) {
  const int main = MainAxis(group);
  const std::vector<ChildSizes> children = GroupChildren(group);
  glm::vec2 size = PaddingTotal(group);
  float along = 0.0f;
  float across = 0.0f;
  for (const ChildSizes& c : children) {
    const glm::vec2 s = preferred ? c.preferred : c.min;
    along += s[main];
    across = std::max(across, s[1 - main]);
  }
  if (!children.empty()) along += group.spacing * static_cast<float>(children.size() - 1);
  size[main] += along;
  size[1 - main] += across;
  return size;
}

// Puts a child at `pos` from its parent's top-left corner along `axis`, `size` long.
void SetChildAlongAxis(UiBox& child, int axis, float pos, float size, bool setSize) {
  child.anchorLowerLeft[axis] = axis == 0 ? 0.0f : 1.0f;
  child.anchorUpperRight[axis] = child.anchorLowerLeft[axis];
  if (setSize) child.sizeBeyondAnchors[axis] = size;
  const float actual = setSize ? size : child.sizeBeyondAnchors[axis];
  child.offsetFromAnchors[axis] =
      axis == 0 ? pos + actual * child.pivot.x : -pos - actual * (1.0f - child.pivot.y);
}

void Arrange(const LineLayout& group, const UiRect& rect) {
  const int main = MainAxis(group);
  const bool control[2] = {group.childControlWidth, group.childControlHeight};
  const std::vector<ChildSizes> children = GroupChildren(group);
  if (children.empty()) return;
  const glm::vec2 alignment = AlignmentOf(group.childAlignment);
  const float start[2] = {static_cast<float>(group.padding.left),
                          static_cast<float>(group.padding.top)};
  const glm::vec2 padding = PaddingTotal(group);

  // Along the main axis: between min and preferred when short of room, then the extra room
  // shared by the flexible children.
  {
    const float available = rect.size[main];
    const float gaps = group.spacing * static_cast<float>(children.size() - 1);
    float totalMin = padding[main] + gaps;
    float totalPreferred = totalMin;
    float totalFlexible = 0.0f;
    for (const ChildSizes& c : children) {
      totalMin += c.min[main];
      totalPreferred += c.preferred[main];
      totalFlexible += c.flexible[main];
    }
    float lerp = 1.0f;
    if (totalPreferred > totalMin) {
      lerp = std::clamp((available - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    const float extra = available - totalPreferred;
    const float perFlexible = extra > 0.0f && totalFlexible > 0.0f ? extra / totalFlexible : 0.0f;
    float pos = start[main];
    if (totalFlexible == 0.0f && extra > 0.0f) pos += extra * alignment[main];
    for (const ChildSizes& c : children) {
      const float size =
          c.min[main] + (c.preferred[main] - c.min[main]) * lerp + c.flexible[main] * perFlexible;
      if (control[main]) {
        SetChildAlongAxis(*c.rect, main, pos, size, true);
      } else {
        const float offset = (size - c.rect->sizeBeyondAnchors[main]) * alignment[main];
        SetChildAlongAxis(*c.rect, main, pos + offset, 0.0f, false);
      }
      pos += size + group.spacing;
    }
  }
  // Across: each child alone in the inner height (or width).
  const int cross = 1 - main;
  const float inner = rect.size[cross] - padding[cross];
  for (const ChildSizes& c : children) {
    if (control[cross]) {
      const float size =
          std::clamp(inner, c.min[cross], c.flexible[cross] > 0.0f ? inner : c.preferred[cross]);
      SetChildAlongAxis(*c.rect, cross, start[cross] + (inner - size) * alignment[cross], size,
                        true);
    } else {
      const float size = c.rect->sizeBeyondAnchors[cross];
      SetChildAlongAxis(*c.rect, cross, start[cross] + (inner - size) * alignment[cross], 0.0f,
                        false);
    }
  }
}

void ApplyFitter(UiBox& rect, const UiRect& parent) {
  const auto* fitter = Enabled<FitToContent>(rect.object());
  if (!fitter) return;
  const FitToContent::FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
  if (modes[0] == FitToContent::FitMode::Unconstrained &&
      modes[1] == FitToContent::FitMode::Unconstrained) {
    return;
  }
  const glm::vec2 preferred = UiLayout::PreferredSize(rect);
  const glm::vec2 min = UiLayout::MinSize(rect);
  for (int a = 0; a < 2; ++a) {
    if (modes[a] == FitToContent::FitMode::Unconstrained) continue;
    float target = modes[a] == FitToContent::FitMode::PreferredSize ? preferred[a] : min[a];
    if (fitter->maxSize[a] > 0.0f) target = std::min(target, fitter->maxSize[a]);
    rect.sizeBeyondAnchors[a] =
        target - (rect.anchorUpperRight[a] - rect.anchorLowerLeft[a]) * parent.size[a];
  }
}

// Places `rect` in `parent` and brings its transform and offset from the anchors into agreement.
UiRect Place(UiBox& rect, const UiRect& parent) {
  LayoutState& s = state();
  Transform& t = rect.transform();
  const glm::vec2 anchorLowerLeft = parent.min + rect.anchorLowerLeft * parent.size;
  const glm::vec2 anchorUpperRight = parent.min + rect.anchorUpperRight * parent.size;
  const glm::vec2 size = anchorUpperRight - anchorLowerLeft + rect.sizeBeyondAnchors;
  const glm::vec2 anchorRef = anchorLowerLeft + (anchorUpperRight - anchorLowerLeft) * rect.pivot;
  const glm::vec3 local = t.localPosition();
  const glm::vec2 localXY{local.x, local.y};

  auto [it, fresh] = s.nodes.try_emplace(KeyOf(rect));
  Node& n = it->second;
  // A node missed by the last pass (inactive, or new) is met as if for the first time.
  const bool firstSight = fresh || n.round + 1 < s.round;
  glm::vec2 placed = localXY;
  if (firstSight) {
    if (localXY == glm::vec2(0.0f)) {
      placed = anchorRef + rect.offsetFromAnchors;
    } else {
      rect.offsetFromAnchors = localXY - anchorRef;
    }
  } else if (localXY != n.writtenLocal) {
    rect.offsetFromAnchors = localXY - anchorRef;
  } else if (rect.offsetFromAnchors != n.anchored || anchorRef != n.anchorRef) {
    placed = anchorRef + rect.offsetFromAnchors;
  }
  if (placed != localXY) t.SetLocalPosition({placed, local.z});
  n.writtenLocal = placed;
  n.anchored = rect.offsetFromAnchors;
  n.anchorRef = anchorRef;
  n.rect = {-rect.pivot * size, size};
  n.round = s.round;
  return n.rect;
}

void LayoutNode(Transform& transform, const UiRect& parent) {
  SceneObject& object = transform.object();
  if (!object.activeSelf()) return;
  UiRect rect;
  if (auto* rt = object.GetComponent<UiBox>()) {
    ApplyFitter(*rt, parent);
    rect = Place(*rt, parent);
    if (const auto* group = Enabled<LineLayout>(object)) Arrange(*group, rect);
  }
  for (Transform* child : transform.children()) LayoutNode(*child, rect);
}

void LayoutRootCanvas(Canvas& canvas) {
  Transform& t = canvas.transform();
  const glm::vec2 screen = glm::max(glm::vec2(Application::screenSize()), glm::vec2(1.0f));
  const float scale = UiLayout::CanvasScale();
  const glm::vec3 centre{screen * 0.5f, 0.0f};
  if (t.position() != centre) t.SetPosition(centre);
  if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0));
  const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
  const glm::vec3 localScale = glm::vec3(scale) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
  if (t.localScale() != localScale) t.SetLocalScale(localScale);

  const glm::vec2 size = screen / scale;
  UiRect rect{-size * 0.5f, size};
  if (auto* rt = canvas.object().GetComponent<UiBox>()) {
    rt->anchorLowerLeft = rt->anchorUpperRight = rt->pivot = glm::vec2(0.5f);
    rt->sizeBeyondAnchors = size;
    rt->offsetFromAnchors = glm::vec2(0.0f);
    Node& n = state().nodes[KeyOf(*rt)];
    n.rect = rect;
    n.writtenLocal = glm::vec2(t.localPosition());
    n.anchored = glm::vec2(0.0f);
    n.round = state().round;
    if (const auto* group = Enabled<LineLayout>(canvas.object())) Arrange(*group, rect);
  }
  for (Transform* child : t.children()) LayoutNode(*child, rect);
}

// The rectangle of `transform`'s parent as last laid out: a root canvas's screen, another
// UiBox's rectangle, or a point for anything else.
UiRect ParentRect(const Transform& transform) {
  const Transform* parent = transform.parent();
  if (!parent) return {};
  if (const auto* canvas = parent->object().GetComponent<Canvas>();
      canvas && IsRootCanvas(*canvas)) {
    const glm::vec2 size =
        glm::max(glm::vec2(Application::screenSize()), glm::vec2(1.0f)) / UiLayout::CanvasScale();
    return {-size * 0.5f, size};
  }
  if (const auto* rt = parent->object().GetComponent<UiBox>()) return UiLayout::RectOf(*rt);
  return {};
}

}  // namespace

namespace UiLayout {

glm::vec2 ReferenceResolution() {
  if (const AssetStore* store = AssetStore::TryCurrent()) {
    const glm::ivec2 r = store->project().referenceResolution;
    // A missing or non-positive axis falls through to the default, as CanvasScale divides by both.
    if (r.x > 0 && r.y > 0) return glm::vec2(r);
  }
  return {720.0f, 1280.0f};
}

float CanvasScale() {
  const glm::vec2 screen = glm::max(glm::vec2(Application::screenSize()), glm::vec2(1.0f));
  const glm::vec2 reference = ReferenceResolution();
  // The smaller ratio keeps the whole reference visible: 1080 × 2400 over 720 × 1280 gives
  // min(1.5, 1.875) = 1.5.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

void RebuildAll() {
  LayoutState& s = state();
  // Comes before the layout, since Place stamps nodes with this number and judges their age by it.
  ++s.round;
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Canvas::allCanvases()) {
    if (IsRootCanvas(*canvas)) roots.push_back(canvas);
  }
  for (Canvas* canvas : roots) LayoutRootCanvas(*canvas);
  // What this pass did not reach is gone or inactive; it is met afresh when it comes back.
  std::erase_if(s.nodes, [&](const auto& entry) { return entry.second.round + 1 < s.round; });
  // Entries of vanished texts are not removed one by one; the whole cache is emptied once it
  // outgrows the nodes, above 464 entries for 100 nodes. That only costs measuring again.
  if (s.texts.size() > 4 * s.nodes.size() + 64) s.texts.clear();
}

void LayoutNow(UiBox& rect) {
  const UiRect parent = ParentRect(rect.transform());
  if (!rect.object().activeInHierarchy()) return;
  if (auto* canvas = rect.object().GetComponent<Canvas>(); canvas && IsRootCanvas(*canvas)) {
    LayoutRootCanvas(*canvas);
    return;
  }
  LayoutNode(rect.transform(), parent);
}

UiRect RectOf(const UiBox& rect) {
  auto it = state().nodes.find(KeyOf(rect));
  if (it != state().nodes.end()) return it->second.rect;
  const glm::vec2 size = rect.sizeBeyondAnchors;
  return {-rect.pivot * size, size};
}

glm::vec2 PreferredSize(const UiBox& rect) {
  const SceneObject& object = rect.object();
  glm::vec2 size{0.0f};
  if (const auto* group = Enabled<LineLayout>(object))
    size = glm::max(size, GroupSize(*group, true));
  if (const auto* text = Enabled<Text>(object)) {
    const auto* fitter = Enabled<FitToContent>(object);
    const bool fitsWidth = fitter && fitter->horizontalFit != FitToContent::FitMode::Unconstrained;
    const float wrap = fitsWidth ? 0.0f : CurrentSize(rect).x;
    // The width a text asks for is its unbroken width; the height is at the width it has.
    size.x = std::max(size.x, TextPreferred(*text, 0.0f).x);
    size.y = std::max(size.y, TextPreferred(*text, wrap).y);
  }
  if (const auto* image = Enabled<Image>(object); image && image->sprite) {
    size = glm::max(size, glm::vec2(image->sprite->width(), image->sprite->height()));
  }
  return size;
}

glm::vec2 MinSize(const UiBox& rect) {
  if (const auto* group = Enabled<LineLayout>(rect.object())) return GroupSize(*group, false);
  return {0.0f, 0.0f};
}

void GetWorldCorners(const UiBox& rect, glm::vec3 corners[4]) {
  const UiRect r = RectOf(rect);
  const Transform& t = rect.transform();
  corners[0] = t.TransformPoint({r.min.x, r.min.y, 0.0f});
  corners[1] = t.TransformPoint({r.min.x, r.max().y, 0.0f});
  corners[2] = t.TransformPoint({r.max().x, r.max().y, 0.0f});
  corners[3] = t.TransformPoint({r.max().x, r.min.y, 0.0f});
}

// The round counter runs on; without its node, a rectangle is treated as first seen anyway.
void Reset() {
  state().nodes.clear();
  state().texts.clear();
}

}  // namespace UiLayout

bool ScreenPointToLocalPointInRectangle(const UiBox& rect, glm::vec2 screenPoint,
                                        glm::vec2& localPoint) {
  // The overlay canvas looks along +z: a screen point is the line (x, y, any z).
  const Transform& t = rect.transform();
  const glm::vec3 normal = t.rotation() * glm::vec3(0, 0, 1);
  if (std::abs(normal.z) < 1e-6f) return false;
  const glm::vec3 origin = t.position();
  const float z =
      origin.z -
      (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
  const glm::vec3 local = t.InverseTransformPoint({screenPoint, z});
  localPoint = {local.x, local.y};
  return true;
}

bool RectangleContainsScreenPoint(const UiBox& rect, glm::vec2 screenPoint) {
  glm::vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) &&
         UiLayout::RectOf(rect).Contains(local);
}

}  // namespace engine
