#include "game/runner/group_screens.h"

#include <string>

#include "engine/base/log.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_parkour.h"

namespace {

// Opens one screen through the manager, or logs a line naming it when none is placed.
void Open(void (UIManager::*show)(), const char* screen) {
  if (UIManager* manager = UIManager::Instance()) {
    (manager->*show)();
    return;
  }
  engine::Log::Warning(std::string("PlayerGroup: no screen manager to open ") + screen);
}

UIParkour* OpenRunHud() {
  const auto& open = UIManager::UIList();
  const auto found = open.find(UIDict::UIParkour);
  if (found == open.end()) return nullptr;
  return dynamic_cast<UIParkour*>(found->second.Get());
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

void ShowRunProgress(float share) {
  if (UIParkour* hud = OpenRunHud()) hud->SetProgress(share);
}

void ShowDragHint(bool shown) {
  if (UIParkour* hud = OpenRunHud()) hud->ShowDragHint(shown);
}

void ShowGateEffect(const glm::vec3& screenPoint, const std::string& text, engine::Color color) {
  UIManager::ShowGateEffect(screenPoint, text, color);
}
