#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class ReadContext;
class Template;
}  // namespace engine

// Registers the runner game's components content names (pixel-art figures, saws).
void RegisterRunnerContentTypes(engine::ComponentRegistry& registry);

// Reports, against `pointer`, a template whose root carries no PixelObject.
void CheckPixelArtTemplate(engine::ReadContext& ctx, const std::string& pointer,
                           const engine::Template& figure);
