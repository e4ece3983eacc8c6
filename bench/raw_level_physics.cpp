// The heaviest shipped level (the one with the most cubes) played headless by the autoplay
// pilot, set against a raw Bullet world doing the same physics work in the same process (see
// raw_level_physics.h). Every frame of the run is timed from the frame that starts it to the
// win stop, and so is the pilot's own work within it; after the run the raw world replays the
// recorded frames step for step.
//   taskset -c 2 build/release/bench/bench_raw_level_physics [--benchmark_repetitions=3]
// Counters: level (counting from 1), frames, build_ms (the longest frame before the run: the
// level build), start_ms (the frame that starts the run), game_p50_ms / game_p99_ms /
// game_max_ms per frame without the pilot's work (logic, physics and effects), pilot_p50_ms /
// pilot_max_ms of that work, raw_p50_ms / raw_p99_ms of the replay, game_vs_raw (game_p50_ms
// over raw_p50_ms), raw_queries (sphere queries the replay asked), x_realtime.
#include "bench/raw_level_physics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/headless_game.h"
#include "bench/heaviest_level.h"
#include "engine/runtime/time.h"

namespace {

using headless::Clock;
using headless::Milliseconds;

constexpr int kFrameLimit = 60 * 300;  // a level that has not ended in five game minutes never will

// Counts the physics steps of each frame: every step is preceded by the OnPhysicsStep phase.
struct StepCounter : engine::Switchable {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

double Max(const std::vector<double>& samples) {
  return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
}

void BM_LevelAgainstRawPhysics(benchmark::State& state) {
  const int level = HeaviestLevel(SAWRUN_CONTENT_DIR);
  for (auto _ : state) {
    headless::Game game(level);
    bool ended = false;
    LevelReport report;
    AutoplayOptions autoplay;
    autoplay.pilot = true;
    autoplay.levels = 1;
    autoplay.onLevelEnd = [&](const LevelReport& r) {
      report = r;
      ended = true;
    };
    headless::PilotClock pilot;
    pilot.StartPilot(autoplay);
    StepCounter* counter = engine::CreateSceneObject("StepCounter")->AddComponent<StepCounter>();
    engine::SurviveSceneLoads(&counter->object());

    raw_level::Recorder recorder;
    double buildMs = 0.0;
    double startMs = 0.0;
    std::vector<double> frames;  // without the pilot
    std::vector<double> pilotFrames;
    bool running = false;
    for (int frame = 0; frame < kFrameLimit && !ended; ++frame) {
      counter->steps = 0;
      pilot.ms = 0.0;
      const Clock::time_point start = Clock::now();
      game.runtime->Frame();
      const double ms = Milliseconds(Clock::now() - start);
      PlayerGroup* group = PlayerGroup::Instance();
      if (!running) {
        if (!group || !group->MoveAble()) {
          buildMs = std::max(buildMs, ms);
          continue;
        }
        running = true;
        startMs = ms;
        recorder.Index(*group);
      }
      frames.push_back(ms - pilot.ms);
      pilotFrames.push_back(pilot.ms);
      recorder.Record(counter->steps);
    }
    if (!ended || !report.won) {
      state.SkipWithError("the pilot did not win the level");
      return;
    }

    raw_level::RawLevel raw(recorder);
    std::vector<double> rawFrames;
    for (const raw_level::FrameShot& shot : recorder.frames) {
      const Clock::time_point start = Clock::now();
      raw.Frame(shot);
      rawFrames.push_back(Milliseconds(Clock::now() - start));
    }

    double playMs = 0.0;
    for (size_t i = 0; i < frames.size(); ++i) playMs += frames[i] + pilotFrames[i];
    const double p50 = Percentile(frames, 0.5);
    const double rawP50 = Percentile(rawFrames, 0.5);
    state.counters["level"] = level + 1;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["build_ms"] = buildMs;
    state.counters["start_ms"] = startMs;
    state.counters["game_p50_ms"] = p50;
    state.counters["game_p99_ms"] = Percentile(frames, 0.99);
    state.counters["game_max_ms"] = Max(frames);
    state.counters["pilot_p50_ms"] = Percentile(pilotFrames, 0.5);
    state.counters["pilot_max_ms"] = Max(pilotFrames);
    state.counters["raw_p50_ms"] = rawP50;
    state.counters["raw_p99_ms"] = Percentile(rawFrames, 0.99);
    state.counters["game_vs_raw"] = rawP50 > 0.0 ? p50 / rawP50 : 0.0;
    state.counters["raw_queries"] = static_cast<double>(raw.queries);
    state.counters["x_realtime"] = playMs > 0.0 ? report.gameSeconds * 1000.0 / playMs : 0.0;
  }
}
BENCHMARK(BM_LevelAgainstRawPhysics)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
