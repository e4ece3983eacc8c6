#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What content/project.json sets for the whole program.
struct ProjectSettings {
  static constexpr int kLayerCount = 32;

  std::array<std::string, kLayerCount> layerNames{};   // "" for an unnamed layer
  std::vector<std::pair<int, int>> ignoredLayerPairs;  // layer pairs that never collide
  double fixedTimestep = 0.02;                         // seconds of game time per physics step
  glm::ivec2 referenceResolution{720, 1280};           // the UI's design size in pixels
  std::string firstScene;

  // Layer 0 named "Default", nothing else named, nothing ignored.
  ProjectSettings() { layerNames[0] = "Default"; }

  // The layer's number, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // The layer's name, or "" when it has none.
  const std::string& LayerToName(int layer) const;
};

}  // namespace engine
