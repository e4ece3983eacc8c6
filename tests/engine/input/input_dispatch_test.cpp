#include "engine/input/input_dispatch.h"

#include <gtest/gtest.h>

#include "engine/input/touch_service.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

struct FingerWatcher : Switchable {
  std::vector<int> framesWithFingerDown;
  void Update() override {
    if (!TouchService::Instance().fingers().empty())
      framesWithFingerDown.push_back(Time::frameCount());
  }
};

TEST(InputDispatch, ScriptEventsArriveInTheirFrameBeforeUpdate) {
  Runtime runtime;
  InputDispatch input(runtime);
  std::string error;
  auto script = InputScript::Parse("2 down 10 10\n4 up 10 10\n", "s", error);
  ASSERT_TRUE(script) << error;
  input.Play(std::move(*script));
  auto* watcher = CreateSceneObject("w")->AddComponent<FingerWatcher>();
  for (int i = 0; i < 5; ++i) runtime.Frame();
  EXPECT_EQ(watcher->framesWithFingerDown, (std::vector<int>{2, 3}));
  EXPECT_TRUE(input.isScriptFinished());
}

TEST(InputDispatch, PointerHandlersSeeEachEventBeforeTheTouchService) {
  Runtime runtime;
  InputDispatch input(runtime);
  std::vector<std::string> order;
  input.AddPointerHandler([&](const PointerEvent& e) {
    // The lookup shows which side ran first: on a down the service does not know the finger yet,
    // and on an up it still does.
    const bool known = TouchService::Instance().FindFinger(e.finger) != nullptr;
    order.push_back(std::string(e.phase == PointerPhase::Down ? "ui-down" : "ui-up") +
                    (known ? "-known" : "-new"));
  });
  TouchService::Instance().OnFingerDown().AddListener(
      [&](const Finger&) { order.push_back("touch-down"); });
  TouchService::Instance().OnFingerUp().AddListener(
      [&](const Finger&) { order.push_back("touch-up"); });
  input.Queue({PointerPhase::Down, 0, {5, 5}});
  input.Queue({PointerPhase::Up, 0, {5, 5}});
  EXPECT_TRUE(order.empty());  // nothing goes out before the frame's input step
  runtime.Frame();
  EXPECT_EQ(order,
            (std::vector<std::string>{"ui-down-new", "touch-down", "ui-up-known", "touch-up"}));
}

TEST(InputDispatch, ARemovedHandlerAndAnEndedDispatchHearNothing) {
  Runtime runtime;
  int heard = 0;
  {
    InputDispatch input(runtime);
    EXPECT_EQ(InputDispatch::Current(), &input);
    const int id = input.AddPointerHandler([&](const PointerEvent&) { ++heard; });
    input.Queue({PointerPhase::Down, 0, {1, 1}});
    runtime.Frame();
    input.RemovePointerHandler(id);
    // This event is sent with the handler gone, so the count stays at the 1 from the first frame.
    input.Queue({PointerPhase::Up, 0, {1, 1}});
    runtime.Frame();
  }
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(InputDispatch::Current(), nullptr);
  runtime.Frame();  // the hook went with the dispatch
}

}  // namespace
}  // namespace engine
