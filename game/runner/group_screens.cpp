#include "game/runner/group_screens.h"

#include <string>

#include "engine/base/log.h"

namespace {

const GroupScreenOpener* g_opener = nullptr;

// Opens `screen`, or logs a line naming it (`name`) when nothing opens it.
void Open(GroupScreen screen, const char* name) {
  if (g_opener && g_opener->Open(screen)) return;
  engine::Log::Warning(std::string("PlayerGroup: no screen manager to open ") + name);
}

}  // namespace

void InstallGroupScreenOpener(const GroupScreenOpener& opener) {
  g_opener = &opener;
}

void ShowRunHud() {
  Open(GroupScreen::RunHud, "UIParkour");
}

void ShowSawShop() {
  Open(GroupScreen::SawShop, "UISelectSaw");
}

void ShowWinScreen() {
  Open(GroupScreen::Win, "UIWin");
}

void ShowLoseScreen() {
  Open(GroupScreen::Lose, "UILose");
}
