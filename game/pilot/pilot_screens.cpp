#include "game/pilot/pilot_screens.h"

#include <cmath>
#include <initializer_list>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_lose.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_saw_option.h"
#include "game/screens/ui_select_saw.h"
#include "game/screens/ui_win.h"

namespace {

// A name missing from the list and a screen of another type both give null, so callers test just
// the pointer.
template <class T>
T* OpenScreen(const std::string& name) {
  const auto& screens = UIManager::UIList();
  const auto open = screens.find(name);
  return open == screens.end() ? nullptr : dynamic_cast<T*>(open->second.Get());
}

// A press on `target` at the fraction `at` of its rectangle, when one there would reach it.
std::optional<ScreenPress> PressOn(engine::SceneObject* target, glm::vec2 at = {0.5f, 0.5f}) {
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (!events || !target || !target->activeInHierarchy()) return std::nullopt;
  const auto* rect = target->GetComponent<engine::UiBox>();
  if (!rect) return std::nullopt;
  glm::vec3 corners[4];
  engine::UiLayout::GetWorldCorners(*rect, corners);
  ScreenPress press;
  press.target = engine::Ref<engine::SceneObject>(target);
  press.rectMin = glm::vec2(corners[0]);
  press.rectMax = glm::vec2(corners[2]);
  const glm::vec2 point = press.rectMin + (press.rectMax - press.rectMin) * at;
  press.point = {std::round(point.x), std::round(point.y)};
  if (events->PressTarget(press.point) != target) return std::nullopt;
  return press;
}

engine::SceneObject* ObjectOf(const engine::Ref<engine::Button>& button) {
  return button ? &button->object() : nullptr;
}

std::optional<ScreenPress> BestOffer(const UISelectSaw& shop) {
  if (!shop.OptionsRoot || !shop.OptionsRoot->activeInHierarchy()) return std::nullopt;
  const auto* proxy = ProxyManager::GetProxy<PlayerDataProxy>();
  const auto& models = GameManager::SawConfig().resources;
  const double money = proxy ? proxy->Money() : 0.0;
  std::optional<ScreenPress> best;
  float bestBite = 0.0f;
  // Option i is paired with model i + 1, so 4 models allow at most options 0 to 2.
  for (size_t i = 0; i < shop.Options.size() && i + 1 < models.size(); ++i) {
    const UISawOption* option = shop.Options[i].Get();
    if (!option || option->IsMax || option->NeedMoney > money) continue;
    const float bite = models[i + 1].Attack;
    // A tie keeps the earlier option. The best bite changes only once PressOn succeeds, so a
    // covered button does not shut out a weaker offer that can be pressed.
    if (best && bite <= bestBite) continue;
    if (auto press = PressOn(ObjectOf(option->ActiveBtn))) {
      best = press;
      bestBite = bite;
    }
  }
  return best;
}

// Somewhere on the shop's touch area that no offer covers, from the middle outwards.
std::optional<ScreenPress> StartPress(UISelectSaw& shop) {
  for (const float y : {0.5f, 0.6f, 0.7f, 0.8f, 0.4f, 0.3f, 0.2f}) {
    if (auto press = PressOn(&shop.object(), {0.5f, y})) return press;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ScreenPress> NextScreenPress(bool buySaws) {
  if (UIWin* win = OpenScreen<UIWin>(UIDict::UIWin)) return PressOn(win->GetRewardBtn.Get());
  if (UILose* lose = OpenScreen<UILose>(UIDict::UILose)) {
    auto* retry = lose->object().GetComponentInSubtree<engine::Button>();
    return PressOn(retry ? &retry->object() : nullptr);
  }
  if (UISelectSaw* shop = OpenScreen<UISelectSaw>(UIDict::UISelectSaw)) {
    if (auto offer = buySaws ? BestOffer(*shop) : std::nullopt) return offer;
    return StartPress(*shop);
  }
  return std::nullopt;
}
