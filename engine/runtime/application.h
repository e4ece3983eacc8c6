#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace engine::Application {

int targetFrameRate();
// Frames per second the window run aims at; 0 or less means as fast as possible.
void SetTargetFrameRate(int framesPerSecond);

const std::string& version();
void SetVersion(std::string version);

// Screen size in pixels (the window's drawable size, or --size when headless).
glm::ivec2 screenSize();
void SetScreenSize(glm::ivec2 size);

// Runs once, before the first scene loads, in the order added.
void AddStartupHook(std::function<void()> hook);

// True between the pause notice (window minimised or its focus lost) and the resume notice;
// game time stands still meanwhile.
bool isPaused();

// Asks the program to leave after this frame, through the normal quit path.
void Quit();
bool isQuitRequested();

}  // namespace engine::Application
