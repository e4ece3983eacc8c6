#include "game/level/track_span.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "engine/assets/prototype.h"
#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/runner/pixel_object.h"

namespace {

using engine::detail::Prototype;
using engine::detail::PrototypeNode;

glm::mat4 LocalMatrix(const PrototypeNode& node, bool withPosition) {
  const glm::mat4 moved =
      withPosition ? glm::translate(glm::mat4(1.0f), node.position) : glm::mat4(1.0f);
  return moved * glm::mat4_cast(node.rotation) * glm::scale(glm::mat4(1.0f), node.scale);
}

// Every node's world placement (a parent comes before its children). Without `rootPositions`
// the roots stand at the origin, as a placed piece does before the level moves it.
std::vector<glm::mat4> PlacementsOf(const Prototype& prototype, bool rootPositions) {
  std::vector<glm::mat4> placed;
  placed.reserve(prototype.nodes.size());
  for (const PrototypeNode& node : prototype.nodes) {
    if (node.parent < 0) {
      placed.push_back(LocalMatrix(node, rootPositions));
    } else {
      placed.push_back(placed[static_cast<size_t>(node.parent)] * LocalMatrix(node, true));
    }
  }
  return placed;
}

// The across span of the box from `low` to `high` in the node's space.
SpanAcross BoxAcross(const glm::mat4& placed, glm::vec3 low, glm::vec3 high) {
  SpanAcross span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 at{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                       corner & 4 ? high.z : low.z};
    const float x = (placed * glm::vec4(at, 1.0f)).x;
    span.left = std::min(span.left, x);
    span.right = std::max(span.right, x);
  }
  return span;
}

float LargestScale(const glm::mat4& placed) {
  return std::max({glm::length(glm::vec3(placed[0])), glm::length(glm::vec3(placed[1])),
                   glm::length(glm::vec3(placed[2]))});
}

// The spans across of what on `node` the runners meet.
void AddSpansOf(const PrototypeNode& node, const glm::mat4& placed,
                std::vector<SpanAcross>& spans) {
  for (const engine::detail::PrototypeComponent& component : node.components) {
    const engine::Component* data = component.data.get();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(data)) {
      const glm::vec3 half = 0.5f * box->size();
      spans.push_back(BoxAcross(placed, box->center() - half, box->center() + half));
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(data)) {
      const float x = (placed * glm::vec4(sphere->center(), 1.0f)).x;
      const float radius = sphere->radius() * LargestScale(placed);
      spans.push_back({x - radius, x + radius});
    } else if (const auto* figure = dynamic_cast<const PixelObject*>(data)) {
      if (!figure->Map || figure->Map->width() <= 0) continue;
      // The cells the figure builds on enabling: columns along x from -width / 2 cells, each
      // cube centred on its cell's corner.
      const glm::vec3 cell = figure->CubeSize;
      const float first = -static_cast<float>(figure->Map->width()) * cell.x / 2.0f;
      const float last = first + cell.x * static_cast<float>(figure->Map->width() - 1);
      spans.push_back(BoxAcross(placed, {first - cell.x / 2.0f, 0.0f, 0.0f},
                                {last + cell.x / 2.0f, cell.y, 0.0f}));
    }
  }
}

}  // namespace

std::optional<SpanAcross> PieceSpanAcross(const engine::Template& piece) {
  const Prototype& prototype = piece.prototype();
  const std::vector<glm::mat4> placed = PlacementsOf(prototype, false);
  std::vector<SpanAcross> spans;
  for (size_t i = 0; i < prototype.nodes.size(); ++i)
    AddSpansOf(prototype.nodes[i], placed[i], spans);
  if (spans.empty()) return std::nullopt;
  SpanAcross all = spans.front();
  for (const SpanAcross& span : spans) {
    all.left = std::min(all.left, span.left);
    all.right = std::max(all.right, span.right);
  }
  return all;
}

SpanAcross LaneBetweenRails(const engine::Template& scene, int railLayer) {
  const Prototype& prototype = scene.prototype();
  const std::vector<glm::mat4> placed = PlacementsOf(prototype, true);
  SpanAcross lane{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < prototype.nodes.size(); ++i) {
    if (prototype.nodes[i].layer != railLayer) continue;
    std::vector<SpanAcross> spans;
    AddSpansOf(prototype.nodes[i], placed[i], spans);
    for (const SpanAcross& rail : spans) {
      if (rail.left >= 0.0f) lane.right = std::min(lane.right, rail.left);
      if (rail.right <= 0.0f) lane.left = std::max(lane.left, rail.right);
    }
  }
  return lane;
}
