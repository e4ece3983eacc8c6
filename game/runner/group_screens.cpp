#include "game/runner/group_screens.h"

#include <string>

#include "engine/base/log.h"
#include "game/screens/ui_manager.h"

namespace {

// Opens one screen through the manager, or logs a line naming it when none is placed.
void Open(void (UIManager::*show)(), const char* screen) {
  if (UIManager* manager = UIManager::Instance()) {
    (manager->*show)();
    return;
  }
  engine::Log::Warning(std::string("PlayerGroup: no screen manager to open ") + screen);
}

}  // namespace

void ShowRunHud() {
  Open(&UIManager::ShowUIParkour, "UIParkour");
}

void ShowSawShop() {
  Open(&UIManager::ShowUISelectSaw, "UISelectSaw");
}

void ShowWinScreen() {
  Open(&UIManager::ShowUIWin, "UIWin");
}

void ShowLoseScreen() {
  Open(&UIManager::ShowUILose, "UILose");
}
