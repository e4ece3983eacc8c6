#pragma once

// The screens the player group opens.
enum class GroupScreen { RunHud, SawShop, Win, Lose };

// What opens them; the screens install one.
class GroupScreenOpener {
 public:
  // Opens `screen`; false when nothing is placed to open it with.
  virtual bool Open(GroupScreen screen) const = 0;

 protected:
  ~GroupScreenOpener() = default;
};

// Makes `opener`, which lives for the process, the one the group's screens open through.
void InstallGroupScreenOpener(const GroupScreenOpener& opener);

// Each opens its screen through the installed opener. Without one, or when it has nothing to
// open with, each logs a line naming the screen and opens nothing.
void ShowRunHud();
void ShowSawShop();
void ShowWinScreen();
void ShowLoseScreen();
