#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class ReadContext;
class Template;
}  // namespace engine

// Reports, against `pointer`, a template that cannot be a pixel-art figure. The runner knows
// what a figure is; the level, below it, is handed the check.
using FigureCheck = void (*)(engine::ReadContext& ctx, const std::string& pointer,
                             const engine::Template& figure);

// Registers the level's types content names: the catalogues and their records (a figure
// placement's template goes through `checkFigure`), the game manager, and the project's layer
// names the game depends on.
void RegisterLevelContentTypes(engine::ComponentRegistry& registry, FigureCheck checkFigure);
