#include "game/runner/group_screens.h"

#include <string>

#include "engine/base/log.h"

namespace {

const GroupScreenOpener* g_opener = nullptr;
const RunFeedbackView* g_feedback = nullptr;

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

void InstallRunFeedbackView(const RunFeedbackView& view) {
  g_feedback = &view;
}

void ShowRunProgress(float share) {
  if (g_feedback) g_feedback->ShowProgress(share);
}

void ShowDragHint(bool shown) {
  if (g_feedback) g_feedback->ShowDragHint(shown);
}

void ShowGateEffect(const glm::vec3& screenPoint, const std::string& text, engine::Color color) {
  if (g_feedback) g_feedback->ShowGateEffect(screenPoint, text, color);
}
