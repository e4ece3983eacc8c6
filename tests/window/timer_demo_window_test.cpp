#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/program.h"
#include "engine/input/input_dispatch.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "window/screen_layout.h"
#include "window/window_fixture.h"

namespace {

using window_test::FreshDirectory;
using window_test::ReadPng;

constexpr int kFrames = 150;

glm::vec2 CentreOf(const engine::Transform& transform) {
  return window_test::ScreenRectOf(transform).centre();
}

struct DemoLayout {
  std::vector<glm::vec2> centres;  // of the paths asked for (the origin for a missing one)
  std::vector<glm::vec2> stops;    // of the quick-timer panels' stop buttons, top first
};

// Runs the shipped "TimerDemo" headless on a 450 × 800 screen for `frames` frames of
// `script`, and says where the layout put things (screen pixels, origin bottom left).
DemoLayout LayOutDemo(const std::string& script, int frames,
                      const std::vector<std::string>& paths) {
  window_test::ShippedContent shipped;
  window_test::HeadlessScreen screen;
  std::string error;
  auto parsed = engine::InputScript::Parse(script, "script", error);
  EXPECT_TRUE(parsed) << error;
  if (parsed) screen.input.Play(std::move(*parsed));
  DemoLayout layout;
  layout.centres.assign(paths.size(), glm::vec2(0.0f));
  if (!screen.runtime.Boot("TimerDemo")) return layout;
  for (int i = 0; i < frames; ++i) screen.runtime.Frame();
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().rootObjects()) {
    if (root->name() != "Canvas") continue;
    for (size_t i = 0; i < paths.size(); ++i) {
      if (const engine::Transform* found = root->transform().Find(paths[i])) {
        layout.centres[i] = CentreOf(*found);
      }
    }
    if (const engine::Transform* grid = root->transform().Find("QuickTimers")) {
      for (const engine::Transform* panel : grid->children()) {
        if (const engine::Transform* stop = panel->Find("Stop"))
          layout.stops.push_back(CentreOf(*stop));
      }
    }
  }
  return layout;
}

std::string Click(int frame, glm::vec2 at) {
  std::ostringstream line;
  line << frame << " click " << at.x << " " << at.y << "\n";
  return line.str();
}

TEST(TimerDemoWindow, TapsQueueTimersAndOpenQuickTimerPanelsThatCountDown) {
  SAWRUN_REQUIRE_DISPLAY();
  const auto buttons = LayOutDemo("", 1, {"QueueButtons/AddQueueTimer", "AddQuickTimer"}).centres;
  ASSERT_NE(buttons[0], glm::vec2(0.0f));
  ASSERT_NE(buttons[1], glm::vec2(0.0f));
  const std::string script = Click(5, buttons[0]) + Click(10, buttons[0]) + Click(15, buttons[1]) +
                             Click(25, buttons[1]) + Click(35, buttons[1]);
  // Where the three panels' stop buttons and the queue's fill end up, by the layout.
  const DemoLayout placed = LayOutDemo(script, kFrames, {"Queue/Fill"});
  ASSERT_EQ(placed.stops.size(), 3u);

  const auto dir = FreshDirectory("timerdemo");
  {
    std::ofstream file(dir / "input.txt");
    file << script;
  }
  app::ProgramOptions options;
  options.frames = kFrames;
  options.scene = "TimerDemo";
  options.dataDir = dir;
  options.screenshot = dir / "shot.png";
  options.inputScript = dir / "input.txt";
  ASSERT_EQ(app::RunProgram(options), 0);
  const auto png = ReadPng(dir / "shot.png");
  ASSERT_FALSE(png.empty());

  // The queue's bar has run about half its five seconds: green on the left, not on the right.
  const glm::vec2 fill = placed.centres[0];
  const glm::ivec4 left = png.At(int(fill.x) - 150, int(fill.y));
  const glm::ivec4 right = png.At(int(fill.x) + 150, int(fill.y));
  EXPECT_GT(left.g, 150);
  EXPECT_LT(left.r, 80);
  EXPECT_LT(right.g, 100);

  // Three quick-timer panels, each with its red stop button where the layout put it (off the
  // label's letters), and nothing below the third.
  auto isRed = [](const glm::ivec4& p) { return p.r > 200 && p.g < 110 && p.b < 110; };
  for (const glm::vec2& stop : placed.stops) {
    SCOPED_TRACE(stop.y);
    EXPECT_TRUE(isRed(png.At(int(stop.x) - 40, int(stop.y))));
  }
  const float fourthY = placed.stops[2].y * 2.0f - placed.stops[1].y;
  EXPECT_FALSE(isRed(png.At(int(placed.stops[2].x) - 40, int(fourthY))));
}

}  // namespace
