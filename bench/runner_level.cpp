// The heaviest shipped level (the one with the most cubes) played headless by the autoplay
// pilot, from the main scene to the win stop, as `sawrun --headless --autoplay --level N
// --levels 1` plays it. Every frame is timed (game logic and physics; nothing is drawn), and so
// are the engine's physics steps and the pilot's work within it; the physics of every frame is
// recorded. After the run, in the same process, a raw Bullet world doing the same physics work
// the fast way (see raw_level_physics.h) replays those frames step for step, so that the
// engine's physics can be set against it.
//   build/release/bench/bench_runner_level [--benchmark_repetitions=3]
// Counters: content_ms (content load and the main scene's boot), build_ms (the longest frame
// before the run starts: the level build), start_ms (the frame that starts the run), p50_ms /
// p99_ms / max_ms per whole frame of the run, game_p50_ms / game_p99_ms / game_max_ms per frame
// without the pilot's work, pilot_p50_ms / pilot_max_ms of that work, physics_p50_ms /
// physics_p99_ms of the engine's physics steps in each frame, raw_p50_ms / raw_p99_ms /
// raw_max_ms of the replay's frames, raw_queries (sphere queries the replay asked),
// physics_vs_raw (physics_p50_ms over raw_p50_ms: the engine's physics against the fair
// baseline, the replay doing the same work, as the whole frame runs the game besides),
// x_realtime (game seconds of the run over the wall time of its frames), money_labels_max (the
// most money label rewrites in one frame), static_objects_in_bullet (Bullet objects of static
// colliders at the end), cubes_total and finds. hud:0 hides the HUD when the run starts, to
// show its cost; hud:1 keeps it open, as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/headless_game.h"
#include "bench/heaviest_level.h"
#include "bench/raw_level_physics.h"
#include "engine/physics/detail/physics_scene.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_parkour.h"

namespace {

using headless::Clock;
using headless::Milliseconds;

constexpr int kFrameLimit = 60 * 300;  // a level that has not ended in five game minutes never will

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
  std::nth_element(samples.begin(), samples.begin() + static_cast<long>(index), samples.end());
  return samples[index];
}

double Max(const std::vector<double>& samples) {
  return samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
}

// Counts the physics steps of each frame: every step is preceded by the OnPhysicsStep phase.
struct StepCounter : engine::Switchable {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

int MoneyRefreshes() {
  const auto& screens = UIManager::UIList();
  const auto found = screens.find(UIDict::UIParkour);
  if (found == screens.end()) return 0;
  const auto* hud = dynamic_cast<const UIParkour*>(found->second.Get());
  return hud ? hud->moneyRefreshes() : 0;
}

void BM_HeaviestLevelPlayed(benchmark::State& state) {
  const bool hudOpen = state.range(0) != 0;
  static const int level = HeaviestLevel(SAWRUN_CONTENT_DIR);
  for (auto _ : state) {
    const Clock::time_point loadStart = Clock::now();
    headless::Game game(level);
    const double contentMs = Milliseconds(Clock::now() - loadStart);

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
    std::vector<double> play;
    std::vector<double> playGame;     // each frame of `play` without the pilot's work
    std::vector<double> playPilot;    // the pilot's work of each frame of `play`
    std::vector<double> playPhysics;  // the engine's physics steps of each frame of `play`
    int labelsMax = 0;
    bool running = false;
    for (int frame = 0; frame < kFrameLimit && !ended; ++frame) {
      counter->steps = 0;
      game.physicsMs = 0.0;
      pilot.ms = 0.0;
      const int labels = MoneyRefreshes();
      const Clock::time_point start = Clock::now();
      game.runtime->Frame();
      const double ms = Milliseconds(Clock::now() - start);
      if (!running) {
        PlayerGroup* group = PlayerGroup::Instance();
        if (!group || !group->MoveAble()) {
          buildMs = std::max(buildMs, ms);
          continue;
        }
        running = true;
        startMs = ms;
        recorder.Index(*group);
        if (!hudOpen) UIManager::HideUI(UIDict::UIParkour);
        continue;  // the frame that starts the run is its set-up, not play
      }
      play.push_back(ms);
      playGame.push_back(ms - pilot.ms);
      playPilot.push_back(pilot.ms);
      playPhysics.push_back(game.physicsMs);
      labelsMax = std::max(labelsMax, MoneyRefreshes() - labels);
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
    for (const double ms : play) playMs += ms;
    const double rawP50 = Percentile(rawFrames, 0.5);
    const double physicsP50 = Percentile(playPhysics, 0.5);
    state.counters["level"] = level + 1;
    state.counters["content_ms"] = contentMs;
    state.counters["build_ms"] = buildMs;
    state.counters["start_ms"] = startMs;
    state.counters["frames"] = static_cast<double>(play.size());
    state.counters["p50_ms"] = Percentile(play, 0.5);
    state.counters["p99_ms"] = Percentile(play, 0.99);
    state.counters["max_ms"] = Max(play);
    state.counters["game_p50_ms"] = Percentile(playGame, 0.5);
    state.counters["game_p99_ms"] = Percentile(playGame, 0.99);
    state.counters["game_max_ms"] = Max(playGame);
    state.counters["pilot_p50_ms"] = Percentile(playPilot, 0.5);
    state.counters["pilot_max_ms"] = Max(playPilot);
    state.counters["physics_p50_ms"] = physicsP50;
    state.counters["physics_p99_ms"] = Percentile(playPhysics, 0.99);
    state.counters["raw_p50_ms"] = rawP50;
    state.counters["raw_p99_ms"] = Percentile(rawFrames, 0.99);
    state.counters["raw_max_ms"] = Max(rawFrames);
    state.counters["raw_queries"] = static_cast<double>(raw.queries);
    state.counters["physics_vs_raw"] = rawP50 > 0.0 ? physicsP50 / rawP50 : 0.0;
    state.counters["x_realtime"] = playMs > 0.0 ? report.gameSeconds * 1000.0 / playMs : 0.0;
    state.counters["money_labels_max"] = labelsMax;
    const engine::detail::PhysicsScene::Stats physics =
        engine::detail::PhysicsScene::Current().stats();
    state.counters["static_objects_in_bullet"] =
        static_cast<double>(physics.singles + physics.chunksInBullet);
    state.counters["cubes_total"] = report.cubesTotal;
    state.counters["finds"] = report.cubes;
  }
}
BENCHMARK(BM_HeaviestLevelPlayed)
    ->ArgName("hud")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
