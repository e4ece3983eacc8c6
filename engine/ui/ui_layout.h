#pragma once

#include <glm/glm.hpp>

namespace engine {

class UiBox;
class Transform;

// A rectangle in a UiBox's own space: its lower-left corner relative to the pivot,
// and its size, in reference pixels.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
           point.y <= min.y + size.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// The layout pass of the screen-space overlay canvases. A root canvas covers the screen: its
// transform maps reference pixels to screen pixels (origin bottom left) at CanvasScale(), so
// world units under it are screen pixels. Each UiBox gets its rectangle from its
// anchors, pivot and size in its parent's rectangle; line layouts arrange their children and
// fit-to-content components size their objects first.
//
// A UiBox's offsetFromAnchors and its Transform's local position are two views of one
// place: the pass moves the transform when the offset from the anchors or the parent's rectangle
// changed, and takes the offset from the anchors from the transform when code (a tween) moved it.
// A rectangle first seen with its transform still at the local origin takes its place from the
// offset from the anchors; one whose transform code has already placed keeps that place.
namespace UiLayout {

// The UI's design size, project.json's reference resolution (720 × 1280 by default).
glm::vec2 ReferenceResolution();
// Screen pixels per reference pixel: the largest that fits the reference into the screen.
float CanvasScale();

// Lays every enabled root canvas out. The frame's layout phase runs it, headless too.
void RebuildAll();
// Lays `rect` and everything beneath it out now, in its parent's rectangle as last laid out.
void LayoutNow(UiBox& rect);

// The rectangle as last laid out (before any layout: from its own fields alone).
UiRect RectOf(const UiBox& rect);
// What a text, an image's sprite or a line layout asks for, in reference pixels.
glm::vec2 PreferredSize(const UiBox& rect);
glm::vec2 MinSize(const UiBox& rect);

// The rectangle's corners in world space (screen pixels under an overlay canvas):
// bottom left, top left, top right, bottom right.
void GetWorldCorners(const UiBox& rect, glm::vec3 corners[4]);

// Forgets everything remembered about rectangles (tests that start a fresh world).
void Reset();

}  // namespace UiLayout

// A screen point (pixels, origin bottom left) in `rect`'s own space, relative to its pivot.
// False when the rectangle's plane is edge-on to the screen.
bool ScreenPointToLocalPointInRectangle(const UiBox& rect, glm::vec2 screenPoint,
                                        glm::vec2& localPoint);
bool RectangleContainsScreenPoint(const UiBox& rect, glm::vec2 screenPoint);

}  // namespace engine
