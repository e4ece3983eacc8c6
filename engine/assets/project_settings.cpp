/*
 * Translates between layer names and numbers by searching a fixed table.
 */
#include "engine/assets/project_settings.h"

namespace engine {

int ProjectSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold "", so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (layerNames[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return layerNames[static_cast<size_t>(layer)];
}

}  // namespace engine
