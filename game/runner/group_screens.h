#pragma once

// The screens the player group opens. Until a screen manager is placed each one logs a line
// naming the screen and opens nothing.
void ShowRunHud();
void ShowSawShop();
void ShowWinScreen();
void ShowLoseScreen();
