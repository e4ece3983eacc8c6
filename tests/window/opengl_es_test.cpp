/*
 * Draws one scene twice, first on a desktop OpenGL context and then on an OpenGL ES one, and
 * compares the two screenshots value by value. Each pass builds its own window, runtime and
 * renderer, so the saved images carry the results to the comparison.
 */
#include <gtest/gtest.h>

#include "engine/input/input_dispatch.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/runtime/application.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"
#include "window/fixture_scenes.h"
#include "window/ui_fixture.h"
#include "window/window_fixture.h"

namespace {

// The shaders are written once for GLSL 3.30 and GLSL ES 3.00: on an OpenGL ES 3.0 context
// (what a phone has) the renderer starts and draws the same frame.
TEST(OpenGlEs, TheRendererDrawsTheSameSceneOnAnEsContext) {
  SAWRUN_REQUIRE_DISPLAY();
  window_test::RegisterGameScene();
  const auto dir = window_test::FreshDirectory("es");
  for (const bool es : {false, true}) {
    SCOPED_TRACE(es ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
    std::string error;
    // Locals are destroyed in reverse order, so the renderer, the UI and the runtime go before the
    // window declared here.
    auto window = engine::Window::Open({.title = "es", .size = {450, 800}, .openGlEs = es}, error);
    ASSERT_TRUE(window) << error;
    engine::Runtime runtime;
    engine::Application::SetScreenSize(window->drawableSize());
    engine::InputDispatch input(runtime);
    engine::UiSystem ui(runtime, input);
    engine::Renderer renderer(runtime);
    ASSERT_TRUE(renderer.isReady());
    ASSERT_TRUE(runtime.Boot("WindowGame"));
    for (int i = 0; i < 3; ++i) runtime.Frame();
    EXPECT_GE(renderer.stats().drawCalls, 2);
    ASSERT_TRUE(
        engine::WriteScreenshot(dir / (es ? "es.png" : "core.png"), window->drawableSize(), error))
        << error;
  }
  const auto core = window_test::ReadPng(dir / "core.png");
  const auto es = window_test::ReadPng(dir / "es.png");
  ASSERT_FALSE(core.empty());
  ASSERT_EQ(core.rgba.size(), es.rgba.size());
  size_t different = 0;
  for (size_t i = 0; i < core.rgba.size(); ++i) {
    if (std::abs(int(core.rgba[i]) - int(es.rgba[i])) > 8) ++different;
  }
  // At 450 × 800 with four values a pixel, fewer than 1,440,000 / 200 = 7,200 values may differ by
  // more than 8.
  EXPECT_LT(different, core.rgba.size() / 200);
}

}  // namespace
