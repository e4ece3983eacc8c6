#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/base/color.h"

// The screens the player group opens through the screen manager. Without a manager each one
// logs a line naming the screen and opens nothing.
void ShowRunHud();
void ShowSawShop();
void ShowWinScreen();
void ShowLoseScreen();

// What the run shows on the open run HUD; without a HUD they do nothing.
void ShowRunProgress(float share);  // 0 at the start line, 1 at the finish
void ShowDragHint(bool shown);

// A gate's flash of `color` and its `text` floating up from `screenPoint` (pixels).
void ShowGateEffect(const glm::vec3& screenPoint, const std::string& text, engine::Color color);
