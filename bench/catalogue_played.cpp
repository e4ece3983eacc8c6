// Every level of the shipped catalogue played once, in order, headless by the autoplay pilot in
// one process, as `sawrun --headless --autoplay --levels 12` plays them. Every frame is timed.
// The mean frame of each level (from the frame after its build to the one before the next) is
// fitted against the level's cube count by least squares.
//   taskset -c 2 build/release/bench/bench_catalogue_played
// Counters: levels, slope_us_per_1000_cubes (the fit's slope), intercept_us, x_realtime (game
// seconds over the wall time of every frame), build_max_ms (the longest frame that built a
// level), other_max_ms (the longest of all other frames: run starts, finishes, collects),
// and mean_us_level_N for each level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/headless_game.h"
#include "game/runner/player_group.h"

namespace {

using headless::Clock;
using headless::Milliseconds;

constexpr int kFrameLimit = 60 * 300 * 12;

struct Played {
  int cubes = 0;
  double buildMs = 0.0;
  double ms = 0.0;
  int frames = 0;
};

void BM_CataloguePlayed(benchmark::State& state) {
  for (auto _ : state) {
    headless::Game game(0);
    const int levels = static_cast<int>(GameManager::ParkourLevelConfig().resources.size());
    bool done = false;
    std::vector<Played> played;
    double gameSeconds = 0.0;
    int reports = 0;
    AutoplayOptions autoplay;
    autoplay.pilot = true;
    autoplay.levels = levels;
    autoplay.onLevelEnd = [&](const LevelReport& report) {
      gameSeconds += report.gameSeconds;
      if (!report.won) state.SkipWithError("the pilot lost a level");
      if (++reports == levels) done = true;
    };
    StartAutoplay(autoplay);

    engine::Ref<PlayerGroup> group;
    double wallMs = 0.0;
    double buildMax = 0.0;
    double otherMax = 0.0;
    for (int frame = 0; frame < kFrameLimit && !done; ++frame) {
      const Clock::time_point start = Clock::now();
      game.runtime->Frame();
      const double ms = Milliseconds(Clock::now() - start);
      wallMs += ms;
      PlayerGroup* now = PlayerGroup::Instance();
      if (now && engine::Ref<PlayerGroup>(now) != group) {  // this frame built a level
        group = engine::Ref<PlayerGroup>(now);
        buildMax = std::max(buildMax, ms);
        played.push_back({GameManager::Instance()->totalPixelCount, ms, 0.0, 0});
        continue;
      }
      otherMax = std::max(otherMax, ms);
      if (played.empty()) continue;
      played.back().ms += ms;
      ++played.back().frames;
    }
    if (!done) {
      state.SkipWithError("the catalogue did not end");
      return;
    }
    played.resize(static_cast<size_t>(levels));  // the level after the last one only began

    // Least squares of the mean frame (µs) on the cube count (thousands).
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (size_t i = 0; i < played.size(); ++i) {
      const double x = played[i].cubes / 1000.0;
      const double y = 1000.0 * played[i].ms / std::max(played[i].frames, 1);
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
      state.counters["mean_us_level_" + std::to_string(i + 1)] = y;
      state.counters["build_ms_level_" + std::to_string(i + 1)] = played[i].buildMs;
    }
    const double n = static_cast<double>(played.size());
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    state.counters["levels"] = n;
    state.counters["slope_us_per_1000_cubes"] = slope;
    state.counters["intercept_us"] = (sy - slope * sx) / n;
    state.counters["x_realtime"] = gameSeconds * 1000.0 / wallMs;
    state.counters["build_max_ms"] = buildMax;
    state.counters["other_max_ms"] = otherMax;
  }
}
BENCHMARK(BM_CataloguePlayed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
