#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the level's types content names: the catalogues and their records, the game
// manager, and the project's layer names the game depends on.
void RegisterLevelContentTypes(engine::ComponentRegistry& registry);
