#pragma once

namespace engine {
class ComponentRegistry;
}

// The game's wiring, one place for the whole layer.

// Registers the game with the engine: its start-up routine and where saves find the scene name.
void RegisterGame();

// Registers every game type content names: the level's catalogues and game manager, the
// runner's pixel-art figures, the timers.
void RegisterGameContentTypes(engine::ComponentRegistry& registry);
