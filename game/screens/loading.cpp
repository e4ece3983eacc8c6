#include "game/screens/loading.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/number_text.h"

namespace {
// A background load with its switch held back stops at this progress once it is ready.
constexpr float kLoadReady = 0.9f;
constexpr float kCountStep = 0.01f;
}  // namespace

void Loading::Start() {
  // An empty name would only add a line about a scene called "" to the log.
  if (!SceneName.empty()) operation = engine::SceneManager::LoadSceneInBackground(SceneName);
  if (operation) operation->switchWhenLoaded = false;
  if (VersionText) VersionText->text = "V " + engine::Application::version();
}

void Loading::Update() {
  if (!operation) return;
  // Asked again every frame until the switch, which replaces this scene and ends this component.
  if (Advance(operation->progress())) operation->switchWhenLoaded = true;
}

bool Loading::Advance(float loadProgress) {
  // The count of its own keeps the screen up for a second and a half even when the load is
  // quicker.
  if (progress <= kLoadReady) {
    progress += kCountStep;
    ShowProgress(progress);
    if (ProgressText) ProgressText->text = NumberText::Percent0(progress);
    return false;
  }
  if (loadProgress < kLoadReady) {
    ShowProgress(loadProgress);
    if (ProgressText) ProgressText->text = NumberText::Percent0(loadProgress);
    return false;
  }
  ShowProgress(1.0f);
  if (ProgressText) ProgressText->text = "100%";
  return true;
}

void Loading::ShowProgress(float shown) {
  if (ProgressBar) ProgressBar->SetFillAmount(shown);
}
