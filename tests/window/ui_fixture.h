#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "window/screen_layout.h"

namespace window_test {

// "WindowUi": a title at the top, a column of three buttons laid out by a vertical group, a
// fill bar and a radial fill, over a camera's background. Button "Play" counts its clicks in
// UiFixtureClicks().
void RegisterUiScene();
int& UiFixtureClicks();
// "WindowGame": the cube bed of "WindowCubes" (RegisterFixtureScenes) under that screen.
void RegisterGameScene();

// The title's path below the canvas, and its text.
inline constexpr const char* kTitlePath = "TitleBar/Title";
inline constexpr const char* kTitleText = "Level 12";
inline constexpr const char* kPlayPath = "Column/Play";

// The sprite of "Quarters": 16 × 16 pixels, each quarter in its own colour.
inline constexpr engine::Color32 kBottomLeft{230, 40, 40, 255};
inline constexpr engine::Color32 kBottomRight{40, 200, 60, 255};
inline constexpr engine::Color32 kTopLeft{40, 80, 230, 255};
inline constexpr engine::Color32 kTopRight{250, 220, 40, 255};
engine::SpritePtr QuartersSprite();

// Where the layout puts a UI object of one of these scenes on a 450 × 800 screen: the scene is
// built headless and laid out once to find it.
ScreenRect UiScreenRect(const std::string& scene, const std::string& path);

}  // namespace window_test
