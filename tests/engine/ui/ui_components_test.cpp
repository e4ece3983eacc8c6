#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/action_event.h"
#include "engine/assets/type_info.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_area.h"

namespace engine {
namespace {

// Global because the authored call is made through a function without captures, which has no other
// way to reach a test's own log. SetUp empties it so that tests do not see each other's calls.
std::vector<std::string> g_calls;

struct Target : Switchable {
  void Ping() { g_calls.push_back("authored"); }
};

// A call as content would author it, without going through a content file.
PersistentCall AuthoredCall(Target& target) {
  // Static because the returned call holds a pointer to it and is invoked after this function has
  // returned.
  static const MethodInfo ping{"Ping", [](Component& c) { static_cast<Target&>(c).Ping(); }};
  return {Ref<Component>(&target), nullptr, &ping};
}

class UiComponents : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Runtime runtime;
};

TEST_F(UiComponents, RemoveAllListenersKeepsTheAuthoredCalls) {
  Target* target = CreateSceneObject("target")->AddComponent<Target>();
  ActionEvent event;
  event.persistentCalls().push_back(AuthoredCall(*target));
  event.AddListener([] { g_calls.push_back("code 1"); });
  event.AddListener([] { g_calls.push_back("code 2"); });
  event.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"authored", "code 1", "code 2"}));

  g_calls.clear();
  event.RemoveAllListeners();
  event.AddListener([] { g_calls.push_back("code 3"); });
  event.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"authored", "code 3"}));
}

TEST_F(UiComponents, RemoveListenerTakesOnlyThatListener) {
  ActionEvent event;
  // AddListener returns a handle, which is what RemoveListener needs to tell one lambda from
  // another.
  const auto first = event.AddListener([] { g_calls.push_back("first"); });
  event.AddListener([] { g_calls.push_back("second"); });
  event.RemoveListener(first);
  event.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second"}));
}

TEST_F(UiComponents, AListenerThatRewiresTheEventTakesEffectNextTime) {
  ActionEvent event;
  // The listener removes itself and its neighbour while the event is being invoked. The round
  // under way still finishes with the listeners it began with, so "old 2" runs and "new" waits for
  // the next Invoke.
  event.AddListener([&event] {
    g_calls.push_back("old");
    event.RemoveAllListeners();
    event.AddListener([] { g_calls.push_back("new"); });
  });
  event.AddListener([] { g_calls.push_back("old 2"); });
  event.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"old", "old 2"}));
  g_calls.clear();
  event.Invoke();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"new"}));
}

TEST_F(UiComponents, AnAuthoredCallToADestroyedTargetDoesNothing) {
  SceneObject* object = CreateSceneObject("target");
  ActionEvent event;
  event.persistentCalls().push_back(AuthoredCall(*object->AddComponent<Target>()));
  Destroy(object);
  runtime.Frame();
  event.Invoke();
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(UiComponents, ButtonClicksOnlyWhenInteractableEnabledAndActive) {
  SceneObject* object = CreateSceneObject("button");
  auto* button = object->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });

  button->Click();
  button->interactable = false;
  button->Click();
  button->interactable = true;
  button->SetEnabled(false);
  button->Click();
  button->SetEnabled(true);
  object->SetActive(false);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiComponents, TouchAreaPressRunsItsHookWhileActive) {
  SceneObject* object = CreateSceneObject("area");
  auto* area = object->AddComponent<TouchArea>();
  int presses = 0;
  area->onPointerDown.AddListener([&presses] { ++presses; });
  area->Press();
  object->SetActive(false);
  area->Press();
  EXPECT_EQ(presses, 1);
}

TEST(UiValues, FillAmountAndAlphaAreClampedToZeroToOne) {
  struct Case {
    float input;
    float expected;
  };
  // NaN compares false with everything and can slip through a plain clamp, so it has a case of its
  // own and must come out as 0.
  const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Built on the stack without a game object or a runtime, so the setters must not depend on
    // either.
    Image image;
    image.SetFillAmount(c.input);
    EXPECT_EQ(image.fillAmount(), c.expected);
    CanvasGroup group;
    group.SetAlpha(c.input);
    EXPECT_EQ(group.alpha(), c.expected);
  }
}

}  // namespace
}  // namespace engine
