#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "game/level/game_manager.h"
#include "game/pilot/pilot_fixture.h"
#include "game/pilot/pilot_screens.h"
#include "game/screens/end_screens_fixture.h"
#include "game/screens/ui_manager.h"

// Levels made in code from the shipped pieces, on the shipped main scene and screens, played
// headless without the pilot: the test presses the screens itself, as a finger would, in the
// frames it picks. The analytics events are recorded.
class PlayedLevelsTest : public PilotTest {
 protected:
  ~PlayedLevelsTest() override { engine::Services::SetAnalytics(nullptr); }

  // A fresh program whose level catalogue is `levels`, one list of pieces each, on the first
  // level's scene; the first frame has built level 0.
  void Begin(std::vector<std::vector<Placement>> levels) {
    Fresh();
    analytics.design.clear();
    engine::Services::SetAnalytics(&analytics);
    auto catalogue = std::make_shared<ParkourLevelConfig>();
    for (auto& pieces : levels) catalogue->resources.push_back({"Level01", std::move(pieces)});
    ASSERT_TRUE(runtime->Boot("Main"));
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager::Instance()->m_ParkourLevelConfig = catalogue;
    runtime->Frame();
  }

  void RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) runtime->Frame();
  }

  // Runs frames until the open screens offer a press (the shop's start, the win screen's
  // button once it shows, the lose screen's retry); false when `limit` frames pass first.
  bool RunUntilAPressIsOffered(int limit = 60 * 30) {
    return RunUntil([] { return NextScreenPress(/*buySaws=*/false).has_value(); }, limit);
  }

  // Puts a finger down and up on what the open screens offer; the next frame handles it.
  bool QueuePress() {
    const std::optional<ScreenPress> press = NextScreenPress(/*buySaws=*/false);
    if (!press) return false;
    input->Queue({engine::PointerPhase::Down, 0, press->point});
    input->Queue({engine::PointerPhase::Up, 0, press->point});
    return true;
  }

  // Puts a finger down and up in the middle of `target`'s laid-out rectangle; false (and no
  // press) when a press there would not reach it.
  bool QueuePressOn(engine::SceneObject& target) {
    const auto* rect = target.GetComponent<engine::UiBox>();
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!rect || !events) return false;
    glm::vec3 corners[4];
    engine::UiLayout::GetWorldCorners(*rect, corners);
    const glm::vec2 middle = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    if (events->PressTarget(middle) != &target) return false;
    input->Queue({engine::PointerPhase::Down, 0, middle});
    input->Queue({engine::PointerPhase::Up, 0, middle});
    return true;
  }

  // Presses the shop's start once it offers it.
  bool StartTheRun() {
    if (!RunUntilAPressIsOffered() || !QueuePress()) return false;
    runtime->Frame();
    return UIManager::UIList().count("UISelectSaw") == 0;
  }

  // The analytics events that begin with `prefix`.
  int Events(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(analytics.design.begin(), analytics.design.end(),
                      [&prefix](const std::string& id) { return id.starts_with(prefix); }));
  }
  // The names of the open screens, in name order.
  static std::vector<std::string> OpenScreens() {
    std::vector<std::string> names;
    for (const auto& [name, screen] : UIManager::UIList()) {
      if (screen) names.push_back(name);
    }
    return names;
  }
  PlayerDataProxy& Record() { return *ProxyManager::GetProxy<PlayerDataProxy>(); }
  // The price of the shop's first offer, saw model 1; a record holding it can buy it.
  static double FirstOfferPrice() {
    return static_cast<double>(GameManager::SawConfig().resources.at(1).Price);
  }

  RecordingAnalytics analytics;
};
