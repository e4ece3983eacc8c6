#pragma once

// Registers the game with the engine: its start-up routine and where saves find the scene name.
void RegisterGame();
