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

// Returns what the game keeps for the whole process (the open-screen list) to its state at
// process start; what belongs to one run (the proxy registry, the chosen start level) goes with
// its Runtime instead. The signal hub keeps its signals: subscribers remove their own handlers,
// and a handler whose object is destroyed is skipped.
void ResetGameProcessState();
