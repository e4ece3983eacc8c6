#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Global so that the callbacks of a component can still be read after the component is destroyed.
std::vector<std::string> g_calls;

struct Recorder : Switchable {
  explicit Recorder(std::string name = "r") : tag(std::move(name)) {}
  std::string tag;
  void OnCreated() override { g_calls.push_back(tag + ".OnCreated"); }
  void OnEnabled() override { g_calls.push_back(tag + ".OnEnabled"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void OnPhysicsStep() override { g_calls.push_back(tag + ".OnPhysicsStep"); }
  void Update() override { g_calls.push_back(tag + ".Update"); }
  void AfterUpdate() override { g_calls.push_back(tag + ".AfterUpdate"); }
  void OnDisabled() override { g_calls.push_back(tag + ".OnDisabled"); }
  void OnDestroyed() override { g_calls.push_back(tag + ".OnDestroyed"); }
};

// Overrides nothing; it stands for a component that no phase has to call.
struct Idle : Component {};
// Inherits all callbacks, for testing that a lookup by base type finds it.
struct DerivedRecorder : Recorder {
  DerivedRecorder() : Recorder("d") {}
};

// A second base puts the interface part away from the Component part of the object.
struct Labelled {
  virtual ~Labelled() = default;
  std::string label = "labelled";
};
struct LabelledIdle : Idle, Labelled {};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Runtime runtime;
};

TEST_F(Lifecycle, OnCreatedAndOnEnabledRunAtOnceStartPrecedesFirstPhysicsStepAndUpdate) {
  SceneObject* object = CreateSceneObject("a");
  object->AddComponent<Recorder>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnCreated", "r.OnEnabled"}));
  g_calls.clear();
  // 1/60 s frames at a 0.02 s fixed step: the first frame has no fixed step, the second one.
  runtime.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.AfterUpdate"}));
  g_calls.clear();
  runtime.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnPhysicsStep", "r.Update", "r.AfterUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsBeforeTheNextFramesFixedStep) {
  struct Spawner : Switchable {
    void Update() override {
      if (!spawned) object().AddComponent<Recorder>("late");
      spawned = true;
    }
    bool spawned = false;
  };
  CreateSceneObject("a")->AddComponent<Spawner>();
  runtime.Frame();
  g_calls.clear();
  runtime.Frame();  // this frame holds a fixed step
  ASSERT_GE(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0], "late.Start");
  EXPECT_EQ(g_calls[1], "late.OnPhysicsStep");
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationBeforeOnCreated) {
  SceneObject* parent = CreateSceneObject("parent");
  parent->SetActive(false);
  SceneObject* child = CreateSceneObject("child", &parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(g_calls.empty());
  runtime.Frame();
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnCreated", "r.OnEnabled"}));
  parent->SetActive(false);
  EXPECT_EQ(g_calls.back(), "r.OnDisabled");
}

TEST_F(Lifecycle, DisabledSwitchableSkipsUpdateButStillGetsOnCreated) {
  SceneObject* object = CreateSceneObject("a");
  auto* recorder = object->AddComponent<Recorder>();
  recorder->SetEnabled(false);
  g_calls.clear();
  runtime.Frame();
  EXPECT_TRUE(g_calls.empty());
  recorder->SetEnabled(true);
  runtime.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnabled", "r.Start", "r.OnPhysicsStep",
                                               "r.Update", "r.AfterUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject* parent = CreateSceneObject("parent");
  SceneObject* child = CreateSceneObject("child", &parent->transform());
  child->AddComponent<Recorder>();
  Ref<SceneObject> childRef(child);
  struct Killer : Switchable {
    Ref<SceneObject> victim;
    int childrenSeenAfterDestroy = -1;
    void Update() override {
      if (SceneObject* v = victim.Get()) {
        SceneObject* parentObject = &v->transform().parent()->object();
        Destroy(v);
        childrenSeenAfterDestroy = parentObject->transform().childCount();
      }
    }
  };
  auto* killer = parent->AddComponent<Killer>();
  killer->victim = child;
  runtime.Frame();
  EXPECT_EQ(killer->childrenSeenAfterDestroy, 1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(parent->transform().childCount(), 0);
  // The child updated in its last frame, then was disabled and destroyed.
  const std::vector<std::string> tail(g_calls.end() - 2, g_calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"r.OnDisabled", "r.OnDestroyed"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsSubtreeOnce) {
  SceneObject* root = CreateSceneObject("root");
  SceneObject* child = CreateSceneObject("child", &root->transform());
  child->AddComponent<Recorder>("c");
  root->AddComponent<Recorder>("p");
  g_calls.clear();
  Destroy(child);
  Destroy(root);
  Destroy(root);
  runtime.Frame();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.OnDestroyed"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.OnDestroyed"), 1);
  EXPECT_EQ(runtime.world().objectCount(), 0u);
}

// A few children or many leave at one end of frame; the rest keep their order.
TEST_F(Lifecycle, DestroyedChildrenLeaveTheirParentInOrder) {
  for (const size_t every : {1u, 2u, 7u, 40u}) {
    SceneObject* parent = CreateSceneObject("parent");
    std::vector<SceneObject*> children;
    for (int i = 0; i < 80; ++i) {
      children.push_back(CreateSceneObject(std::to_string(i), &parent->transform()));
    }
    std::vector<std::string> kept;
    for (size_t i = 0; i < children.size(); ++i) {
      if (i % every == 3 % every) {
        Destroy(children[i]);
      } else {
        kept.push_back(children[i]->name());
      }
    }
    runtime.Frame();
    std::vector<std::string> names;
    for (const Transform* child : parent->transform().children()) {
      names.push_back(child->object().name());
    }
    EXPECT_EQ(names, kept) << "every " << every;
    Destroy(parent);
    runtime.Frame();
  }
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  SceneObject* object = CreateSceneObject("a");
  auto* recorder = object->AddComponent<Recorder>();
  object->AddComponent<Idle>();
  Destroy(recorder);
  runtime.Frame();
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(object->GetComponent<Idle>(), nullptr);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 1);
}

TEST_F(Lifecycle, GetComponentFindsDerivedTypesAndSearchesChildren) {
  SceneObject* root = CreateSceneObject("root");
  SceneObject* child = CreateSceneObject("child", &root->transform());
  auto* derived = child->AddComponent<DerivedRecorder>();
  EXPECT_EQ(child->GetComponent<Recorder>(), derived);
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInSubtree<Recorder>(), derived);
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInSubtree<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInSubtree<Recorder>(true), derived);
}

// Lookups remember per class where its parts lie: the second and later ones must agree with
// the first, whatever order the classes are met in.
TEST_F(Lifecycle, GetComponentFindsEachPartOfAClassOnEveryLookup) {
  for (int round = 0; round < 3; ++round) {
    SceneObject* object = CreateSceneObject("object");
    auto* recorder = object->AddComponent<Recorder>();
    auto* labelled = object->AddComponent<LabelledIdle>();
    EXPECT_EQ(object->GetComponent<Labelled>(), static_cast<Labelled*>(labelled));
    EXPECT_EQ(object->GetComponent<Labelled>()->label, "labelled");
    EXPECT_EQ(object->GetComponent<Idle>(), static_cast<Idle*>(labelled));
    EXPECT_EQ(object->GetComponent<const Recorder>(), recorder);
    EXPECT_EQ(object->GetComponent<DerivedRecorder>(), nullptr);
    std::vector<Component*> all;
    object->GetComponents<Component>(all);
    EXPECT_EQ(all.size(), 2u);
    std::vector<Labelled*> parts;
    object->GetComponents<Labelled>(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], static_cast<Labelled*>(labelled));
  }
}

TEST_F(Lifecycle, SceneSwitchHappensAfterTheFrameAndKeepsPersistentObjects) {
  SceneManager::RegisterScene("Next", [](Scene&) { CreateSceneObject("made by Next"); });
  SceneObject* persistent = CreateSceneObject("keeper");
  SceneObject* persistentChild = CreateSceneObject("keeper child", &persistent->transform());
  SurviveSceneLoads(persistent);
  Ref<SceneObject> doomed(CreateSceneObject("doomed"));
  doomed->AddComponent<Recorder>();
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  EXPECT_TRUE(doomed);
  EXPECT_NE(SceneManager::activeSceneName(), "Next");
  runtime.Frame();
  EXPECT_FALSE(doomed);
  EXPECT_EQ(SceneManager::activeSceneName(), "Next");
  EXPECT_EQ(persistentChild->transform().parent(), &persistent->transform());
  ASSERT_EQ(SceneManager::GetActiveScene().rootObjects().size(), 1u);
  EXPECT_EQ(SceneManager::GetActiveScene().rootObjects()[0]->name(), "made by Next");
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.OnDestroyed"), 1);
  SceneManager::UnregisterScene("Next");
}

TEST_F(Lifecycle, BackgroundLoadHoldsAtNinetyPercentUntilTheSwitchIsAllowed) {
  SceneManager::RegisterScene("Held", [](Scene&) {});
  auto operation = SceneManager::LoadSceneInBackground("Held");
  ASSERT_TRUE(operation);
  operation->switchWhenLoaded = false;
  EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
  for (int i = 0; i < 5; ++i) runtime.Frame();
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_NE(SceneManager::activeSceneName(), "Held");
  operation->switchWhenLoaded = true;
  runtime.Frame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Held");
  SceneManager::UnregisterScene("Held");
}

TEST_F(Lifecycle, LoadingAnUnknownSceneIsRefused) {
  EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
  EXPECT_EQ(SceneManager::LoadSceneInBackground("NoSuchScene"), nullptr);
}

TEST_F(Lifecycle, OnlyComponentsWithAPhaseAreVisitedInIt) {
  struct Counter : Switchable {
    int updates = 0;
    void Update() override { ++updates; }
  };
  for (int i = 0; i < 100; ++i) CreateSceneObject("idle")->AddComponent<Idle>();
  auto* counter = CreateSceneObject("counter")->AddComponent<Counter>();
  runtime.Frame();
  runtime.Frame();
  EXPECT_EQ(counter->updates, 2);
}

}  // namespace
}  // namespace engine
