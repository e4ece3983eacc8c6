#pragma once

// The screens the player group opens. The screen manager sits above the runner, so the game's
// setup hands the group an opener; without one, or when no manager is placed, each call logs a
// line naming the screen and opens nothing.
void ShowRunHud();
void ShowSawShop();
void ShowWinScreen();
void ShowLoseScreen();

enum class GroupScreen { RunHud, SawShop, Win, Lose };
// Opens `screen`; false when there is nothing to open it with.
using GroupScreenOpener = bool (*)(GroupScreen screen);
void SetGroupScreenOpener(GroupScreenOpener opener);
