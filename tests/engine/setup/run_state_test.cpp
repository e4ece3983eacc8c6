#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_dispatch.h"
#include "engine/input/touch_service.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/world.h"
#include "engine/services/local_save_store.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "support/ui_builders.h"

namespace engine {
namespace {

// What one run leaves for the next to find, if its state were not its own.
struct RunTrace {
  size_t cameras = 0;
  size_t canvases = 0;
  size_t fingers = 0;
  int fingerDownsHeard = 0;
  size_t collidersAtOrigin = 0;
  bool installedStoreInUse = false;
};

RunTrace Look(const SaveStore& installed) {
  RunTrace trace;
  trace.cameras = Camera::allCameras().size();
  trace.canvases = Canvas::allCanvases().size();
  trace.fingers = TouchService::Instance().fingers().size();
  std::vector<Collider*> found;
  trace.collidersAtOrigin = Physics::OverlapSphere(glm::vec3(0.0f), 1.0f, ~0, found);
  trace.installedStoreInUse = &Services::GetSaveStore() == &installed;
  return trace;
}

// Fills every kind of run state: a camera, a laid-out canvas, a finger down with a listener,
// a collider, an installed save store.
UiBox& FillRun(Runtime& runtime, SaveStore& store, int& fingerDowns) {
  CreateSceneObject("Camera")->AddComponent<Camera>();
  CreateSceneObject("Box")->AddComponent<BoxCollider>();
  SceneObject* canvas = test_support::MakeCanvas();
  UiBox* rect = test_support::MakeRect(canvas->transform(), "Panel", {0.0f, 0.0f}, {1.0f, 1.0f},
                                       {0.0f, 0.0f});
  TouchService::Instance().OnFingerDown().AddListener(
      [&fingerDowns](const Finger&) { ++fingerDowns; });
  TouchService::Instance().Down(0, {10.0f, 10.0f});
  Services::SetSaveStore(&store);
  runtime.Frame();
  return *rect;
}

TEST(RunState, EachRuntimeStartsFreshAndEndsWithNothingLeftBehind) {
  LocalSaveStore store({});
  int fingerDowns = 0;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Runtime runtime;
    InputDispatch input(runtime);
    UiSystem ui(runtime, input);
    const RunTrace fresh = Look(store);
    EXPECT_EQ(fresh.cameras, 0u);
    EXPECT_EQ(fresh.canvases, 0u);
    EXPECT_EQ(fresh.fingers, 0u);
    EXPECT_EQ(fresh.collidersAtOrigin, 0u);
    EXPECT_FALSE(fresh.installedStoreInUse);

    fingerDowns = 0;
    FillRun(runtime, store, fingerDowns);
    const RunTrace filled = Look(store);
    EXPECT_EQ(filled.cameras, 1u);
    EXPECT_EQ(filled.canvases, 1u);
    EXPECT_EQ(filled.fingers, 1u);
    EXPECT_EQ(fingerDowns, 1);
    EXPECT_EQ(filled.collidersAtOrigin, 1u);
    EXPECT_TRUE(filled.installedStoreInUse);
  }
  EXPECT_EQ(World::TryCurrent(), nullptr);
  EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

// A runtime made while another lives sees none of the outer one's state, and the outer one
// finds all of its own again when the inner one ends.
TEST(RunState, ARuntimeInsideAnotherSharesNothingWithIt) {
  LocalSaveStore outerStore({});
  LocalSaveStore innerStore({});
  int outerDowns = 0;
  Runtime outer;
  InputDispatch outerInput(outer);
  UiSystem outerUi(outer, outerInput);
  UiBox& outerPanel = FillRun(outer, outerStore, outerDowns);
  const UiRect laidOut = UiLayout::RectOf(outerPanel);
  ASSERT_GT(laidOut.size.x, 0.0f);
  {
    Runtime inner;
    const RunTrace seen = Look(outerStore);
    EXPECT_EQ(seen.cameras, 0u);
    EXPECT_EQ(seen.canvases, 0u);
    EXPECT_EQ(seen.fingers, 0u);
    EXPECT_EQ(seen.collidersAtOrigin, 0u);
    EXPECT_FALSE(seen.installedStoreInUse);
    // The inner run has laid nothing out: the panel reads as its own fields.
    EXPECT_EQ(UiLayout::RectOf(outerPanel).size, outerPanel.sizeBeyondAnchors);
    TouchService::Instance().Down(1, {5.0f, 5.0f});
    EXPECT_EQ(outerDowns, 1);
    Services::SetSaveStore(&innerStore);
  }
  const RunTrace again = Look(outerStore);
  EXPECT_EQ(again.cameras, 1u);
  EXPECT_EQ(again.canvases, 1u);
  EXPECT_EQ(again.fingers, 1u);
  EXPECT_EQ(again.collidersAtOrigin, 1u);
  EXPECT_TRUE(again.installedStoreInUse);
  EXPECT_EQ(UiLayout::RectOf(outerPanel).size, laidOut.size);
}

}  // namespace
}  // namespace engine
