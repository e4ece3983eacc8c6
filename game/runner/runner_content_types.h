#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class ReadContext;
class Template;
}  // namespace engine

// Registers the runner game's components content names: the pixel-art figures, saws and the
// track pieces.
void RegisterRunnerContentTypes(engine::ComponentRegistry& registry);

// Reports, against `pointer`, a template whose root carries no PixelObject.
void CheckPixelArtTemplate(engine::ReadContext& ctx, const std::string& pointer,
                           const engine::Template& figure);
