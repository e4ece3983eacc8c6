#include "game/timers/timer_demo.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/runtime/runtime.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/button.h"
#include "game/level/game_content_fixture.h"
#include "game/setup/game_setup.h"
#include "game/timers/quick_timer_panel.h"
#include "support/log_capture.h"

namespace {

// The shipped demo scene, driven through its buttons' authored calls.
class TimerDemoScene : public ShippedContentTest<> {
 protected:
  TimerDemoScene() {
    auto scene = store->LoadScene("TimerDemo");
    EXPECT_TRUE(scene);
    if (scene) roots = engine::InstantiateAll(*scene);
    for (engine::SceneObject* root : roots) {
      if (!demo) demo = root->GetComponentInSubtree<TimerDemo>();
    }
    runtime.Frame();
  }

  engine::Transform& Canvas() { return demo->transform(); }
  void Press(const char* path) {
    engine::Transform* button = Canvas().Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->object().GetComponent<engine::Button>()->Click();
  }
  const std::string& Text(const char* path) {
    return Canvas().Find(path)->object().GetComponent<engine::Text>()->text;
  }
  float Fill() {
    return Canvas().Find("Queue/Fill")->object().GetComponent<engine::Image>()->fillAmount();
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }

  engine::Runtime runtime;
  std::vector<engine::SceneObject*> roots;
  TimerDemo* demo = nullptr;
};

TEST_F(TimerDemoScene, QueueButtonsRunCountAndAbortFiveSecondTimers) {
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(Text("Queue/Count"), "0 In Queue");
  Press("QueueButtons/AddQueueTimer");
  Press("QueueButtons/AddQueueTimer");
  Press("QueueButtons/AddQueueTimer");
  Run(2.0);
  // Of the three timers one runs and two wait. After 2 of its 5 seconds it has 3.0 left and the
  // bar stands at 2 / 5 = 0.4.
  EXPECT_EQ(Text("Queue/Count"), "2 In Queue");
  EXPECT_EQ(Text("Queue/Remaining"), "3.0");
  EXPECT_NEAR(Fill(), 0.4f, 0.01f);

  Press("QueueButtons/AbortCurrent");
  EXPECT_EQ(Text("Queue/Count"), "1 In Queue");
  Run(5.1);  // the second timer ran out; the third one runs
  EXPECT_EQ(Text("Queue/Count"), "0 In Queue");
  ASSERT_NE(demo->queue()->RunningTimer(), nullptr);

  Press("QueueButtons/AbortQueue");
  EXPECT_EQ(Text("Queue/Remaining"), "-");
  // With nothing running the bar is full, not empty.
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_EQ(demo->queue()->RunningTimer(), nullptr);
}

TEST_F(TimerDemoScene, QuickTimerPanelsCountDownAndGoWhenDoneOrStopped) {
  ASSERT_NE(demo, nullptr);
  engine::Transform* grid = Canvas().Find("QuickTimers");
  ASSERT_NE(grid, nullptr);
  Press("AddQuickTimer");
  Run(1.0);
  Press("AddQuickTimer");
  ASSERT_EQ(grid->childCount(), 2);
  Run(1.0);
  auto& first = grid->GetChild(0)->object();
  EXPECT_EQ(first.transform().Find("Countdown")->object().GetComponent<engine::Text>()->text,
            "3.0");
  // The second panel's own button stops it at once.
  grid->GetChild(1)->Find("Stop")->object().GetComponent<engine::Button>()->Click();
  runtime.Frame();
  ASSERT_EQ(grid->childCount(), 1);
  Run(3.1);
  EXPECT_EQ(grid->childCount(), 0);
}

}  // namespace
