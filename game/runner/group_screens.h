#pragma once

// The screens the player group opens through the screen manager. Without a manager each one
// logs a line naming the screen and opens nothing.
void ShowRunHud();
void ShowSawShop();
void ShowWinScreen();
void ShowLoseScreen();
