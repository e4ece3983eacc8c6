#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every game type content names: the catalogues and their records, the game
// manager, the pixel-art figures.
void RegisterGameContentTypes(engine::ComponentRegistry& registry);
