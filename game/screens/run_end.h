#pragma once

// What the screens that end a run ask of the level builder and of the money effects.
namespace RunEnd {
// Has the game manager build the level for the saved level number.
void BuildLevel();
// The coin burst from the middle of the screen.
void BurstCoins();
}  // namespace RunEnd
