#pragma once

#include <optional>

namespace engine {
class Template;
}

// A stretch across the track (world x), from `left` to `right`.
struct SpanAcross {
  float left = 0.0f;
  float right = 0.0f;
};

// What of a track piece the runners meet, across the track, with the template's root at x = 0:
// its colliders and, for a pixel-art figure, its grid of cubes. Empty for a template with
// neither.
std::optional<SpanAcross> PieceSpanAcross(const engine::Template& piece);

// The lane between a scene's side rails: the inner faces of the nearest colliders on layer
// `railLayer` left and right of x = 0. A side without a rail is left open (infinite).
SpanAcross LaneBetweenRails(const engine::Template& scene, int railLayer);
