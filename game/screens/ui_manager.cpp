#include "game/screens/ui_manager.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/log.h"
#include "game/runner/group_screens.h"
#include "game/screens/base_ui.h"
#include "game/screens/toast.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_parkour.h"

namespace {

// A function-local static is built on the first call, so the registry is ready whichever code asks
// for it first.
std::map<std::string, engine::Ref<BaseUI>>& OpenScreens() {
  static std::map<std::string, engine::Ref<BaseUI>> screens;
  return screens;
}

template <class T>
bool IsA(const engine::Component& component) {
  // The cast also accepts derived classes: IsA<BaseUI> holds for a UIWin or a UILose on the root.
  // The pointer form yields nullptr on a mismatch instead of throwing.
  return dynamic_cast<const T*>(&component) != nullptr;
}

// Template `name` when it exists, loads and carries `rootKind` on its root; otherwise nullptr
// and one line saying why. `what` names the thing being opened.
engine::TemplatePtr LoadTemplateFor(const std::string& what, const std::string& name,
                                    bool (*accepts)(const engine::Component&),
                                    const std::string& rootKind) {
  engine::AssetStore* store = engine::AssetStore::TryCurrent();
  // Used just for the log lines: the name "UIWin" reads there as "templates/UIWin.json", while the
  // store is asked for the bare name.
  const std::string file = "templates/" + name + ".json";
  if (!store) {
    engine::Log::Error("cannot open " + what + ": no content is loaded");
    return nullptr;
  }
  if (!store->HasTemplate(name)) {
    engine::Log::Error("cannot open " + what + ": there is no " + file);
    return nullptr;
  }
  engine::TemplatePtr found = store->LoadTemplate(name);
  if (!found) {
    engine::Log::Error("cannot open " + what + ": " + file + " did not load");
    return nullptr;
  }
  // Checked on the template, before anything is instantiated, so a template of the wrong kind
  // leaves no stray object in the scene.
  if (!found->FindRootComponent(accepts)) {
    engine::Log::Error("cannot open " + what + ": the root of " + file + " has no " + rootKind);
    return nullptr;
  }
  return found;
}

// The group's screens, opened by whichever manager is placed at the time of asking, so that
// the opener outlives any one manager.
class PlacedManagerOpener final : public GroupScreenOpener {
 public:
  bool Open(GroupScreen screen) const override {
    UIManager* manager = UIManager::Instance();
    if (!manager) return false;
    switch (screen) {
      case GroupScreen::RunHud:
        manager->ShowUIParkour();
        break;
      case GroupScreen::SawShop:
        manager->ShowUISelectSaw();
        break;
      case GroupScreen::Win:
        manager->ShowUIWin();
        break;
      case GroupScreen::Lose:
        manager->ShowUILose();
        break;
    }
    return true;
  }
};

const PlacedManagerOpener kPlacedManagerOpener;

UIParkour* OpenRunHud() {
  const auto found = OpenScreens().find(UIDict::UIParkour);
  if (found == OpenScreens().end()) return nullptr;
  return dynamic_cast<UIParkour*>(found->second.Get());
}

// The run's feedback, on the run HUD that is open and the manager that is placed at the time.
class OpenScreensFeedback final : public RunFeedbackView {
 public:
  void ShowProgress(float share) const override {
    if (UIParkour* hud = OpenRunHud()) hud->SetProgress(share);
  }
  void ShowDragHint(bool shown) const override {
    if (UIParkour* hud = OpenRunHud()) hud->ShowDragHint(shown);
  }
  void ShowGateEffect(const glm::vec3& screenPoint, const std::string& text,
                      engine::Color color) const override {
    UIManager::ShowGateEffect(screenPoint, text, color);
  }
};

const OpenScreensFeedback kOpenScreensFeedback;

}  // namespace

void UIManager::OnAttach() {
  SceneSingleton::OnAttach();
  InstallGroupScreenOpener(kPlacedManagerOpener);
  InstallRunFeedbackView(kOpenScreensFeedback);
}

void UIManager::Start() {
  engine::SurviveSceneLoads(&object());
}

void UIManager::ShowUIParkour() {
  ShowUI(UIDict::UIParkour, StaticLayer.Get());
}

void UIManager::ShowUISelectSaw() {
  ShowUI(UIDict::UISelectSaw, DynamicLayer.Get());
}

void UIManager::ShowUILose() {
  ShowUI(UIDict::UILose, DynamicLayer.Get());
}

void UIManager::ShowUIWin() {
  ShowUI(UIDict::UIWin, DynamicLayer.Get());
}

void UIManager::ShowUISetting() {
  ShowUI(UIDict::UISetting, DynamicLayer.Get());
}

void UIManager::ShowUIPinBall() {
  ShowUI(UIDict::UIPinBall, StaticLayer.Get());
}

void UIManager::HideUI(const std::string& name) {
  OpenScreens().erase(name);
}

void UIManager::ShowToast(const std::string& content) {
  UIManager* manager = Instance();
  if (!manager) {
    engine::Log::Error("cannot show the toast \"" + content + "\": no UIManager is placed");
    return;
  }
  const engine::TemplatePtr source =
      LoadTemplateFor("the toast \"" + content + "\"", "Toast", &IsA<Toast>, "Toast component");
  if (!source) return;
  engine::SceneObject* toast = engine::Instantiate(source, &manager->transform());
  if (toast) toast->GetComponent<Toast>()->Initial(content);
}

const std::map<std::string, engine::Ref<BaseUI>>& UIManager::UIList() {
  return OpenScreens();
}

void UIManager::ShowUI(const std::string& name, engine::SceneObject* parent) {
  auto& screens = OpenScreens();
  // A screen destroyed by other means than its Hide (its layer went, say) would otherwise
  // block its name for good.
  if (auto open = screens.find(name); open != screens.end()) {
    if (open->second) return;
    screens.erase(open);
  }
  BaseUI* ui = CreateUI(name, parent);
  if (!ui) return;
  ui->Show();
  screens[name] = engine::Ref<BaseUI>(ui);
}

BaseUI* UIManager::CreateUI(const std::string& name, engine::SceneObject* parent) {
  const std::string what = "the screen " + name;
  if (!parent) {
    engine::Log::Error("cannot open " + what + ": the UIManager's layer for it is not set");
    return nullptr;
  }
  const engine::TemplatePtr source =
      LoadTemplateFor(what, name, &IsA<BaseUI>, "screen component (derived from BaseUI)");
  if (!source) return nullptr;
  engine::SceneObject* root = engine::Instantiate(source, &parent->transform());
  return root ? root->GetComponent<BaseUI>() : nullptr;
}
