#include "game/runner/group_screens.h"

#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace {

void NoScreenManager(std::string_view screen) {
  engine::Log::Warning(std::string("PlayerGroup: no screen manager to open ") +
                       std::string(screen));
}

}  // namespace

void ShowRunHud() {
  NoScreenManager("UIParkour");
}

void ShowSawShop() {
  NoScreenManager("UISelectSaw");
}

void ShowWinScreen() {
  NoScreenManager("UIWin");
}

void ShowLoseScreen() {
  NoScreenManager("UILose");
}
