#pragma once

#include <string>

// Registers the game with the engine: the start-up routine and the scenes built in code.
void RegisterGame();

// The scene the program opens when no --scene is given.
std::string FirstSceneName();
