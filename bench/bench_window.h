#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window.h"

// The 450 × 800 window a render benchmark draws into, or nullptr with the benchmark marked
// skipped: there is no display (run under xvfb-run) or the window cannot open.
inline std::unique_ptr<engine::Window> OpenBenchWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("needs a display: run under xvfb-run");
    return nullptr;
  }
  std::string error;
  auto window = engine::Window::Open({.title = "bench", .size = {450, 800}}, error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}
