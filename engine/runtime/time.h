#pragma once

namespace engine::Time {

// Game time follows the time scale; real time does not. Seconds throughout.
// Inside OnPhysicsStep and the physics step, deltaTime is the fixed step and time the fixed clock.
float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
double realtimeSinceStartup();
float fixedDeltaTime();
int frameCount();

float timeScale();
// 1 is normal speed, 0 freezes game time; negative values are taken as 0.
void SetTimeScale(float scale);

// The longest frame delta that advances game time; longer frames are clamped to it.
float maximumDeltaTime();

}  // namespace engine::Time
