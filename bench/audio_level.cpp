// The audio work of the heaviest shipped level, played headless by the autoplay pilot from the
// main scene to the win stop with the game's sounds on an OpenAL loopback device. Every call
// into the audio service is timed on the main thread: voice set-up, the sounds' upload to the
// device (on the sound board's first frame), pitch and gain changes, stops.
//   build/release/bench/bench_audio_level [--benchmark_repetitions=3]
// Counters: decode_ms (decoding every shipped sound, once at content load), audio_mean_us,
// audio_p99_us and audio_max_us per frame of the whole run (main thread), calls_per_frame, and
// mix_mean_us (the mixer's work per frame, done by OpenAL's own thread on a real device).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/heaviest_level.h"
#include "bench/no_saves.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/openal_audio.h"
#include "engine/base/log.h"
#include "engine/input/input_dispatch.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_manager.h"
#include "game/pilot/autoplay.h"
#include "game/setup/game_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kContentDir = SAWRUN_CONTENT_DIR;
constexpr int kFrameLimit = 60 * 300;
constexpr int kRate = 44100;

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// Passes every call on to the device, adding up the time spent in them.
class TimedAudio final : public engine::Audio {
  // Defined ahead of its callers, which return what it deduces.
  template <class Call>
  auto Timed(Call call) {
    ++m_calls;
    const Clock::time_point start = Clock::now();
    struct AddOnExit {
      TimedAudio& self;
      Clock::time_point start;
      ~AddOnExit() { self.m_spent += Microseconds(Clock::now() - start); }
    } add{*this, start};
    return call();
  }

 public:
  explicit TimedAudio(engine::Audio& device) : m_device(device) {}

  engine::Voice Play(const engine::SoundPtr& sound, const engine::PlayOptions& options) override {
    return Timed([&] { return m_device.Play(sound, options); });
  }
  void Stop(engine::Voice voice) override {
    Timed([&] { m_device.Stop(voice); });
  }
  bool IsPlaying(engine::Voice voice) override {
    return Timed([&] { return m_device.IsPlaying(voice); });
  }
  void SetGain(engine::Voice voice, float gain) override {
    Timed([&] { m_device.SetGain(voice, gain); });
  }
  void SetPitch(engine::Voice voice, float pitch) override {
    Timed([&] { m_device.SetPitch(voice, pitch); });
  }
  void SetMuted(engine::AudioBus bus, bool muted) override {
    Timed([&] { m_device.SetMuted(bus, muted); });
  }
  void SetPaused(engine::AudioBus bus, bool paused) override {
    Timed([&] { m_device.SetPaused(bus, paused); });
  }
  void Preload(const engine::SoundPtr& sound) override {
    Timed([&] { m_device.Preload(sound); });
  }

  double TakeMicroseconds() {
    const double spent = m_spent;
    m_spent = 0.0;
    return spent;
  }
  int TakeCalls() {
    const int calls = m_calls;
    m_calls = 0;
    return calls;
  }

 private:
  engine::Audio& m_device;
  double m_spent = 0.0;
  int m_calls = 0;
};

double DecodeEverySound() {
  engine::ComponentRegistry registry;
  engine::RegisterEngineContentTypes(registry);
  engine::AssetStore store(kContentDir, registry);
  const Clock::time_point start = Clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(kContentDir / "sounds")) {
    if (!store.LoadSound(entry.path().stem().string())) std::abort();
  }
  return Microseconds(Clock::now() - start) / 1000.0;
}

void BM_HeaviestLevelAudio(benchmark::State& state) {
  static const int level = HeaviestLevel(kContentDir);
  for (auto _ : state) {
    engine::Log::SetStderrEnabled(false);
    const double decodeMs = DecodeEverySound();
    NoSaves saves;
    engine::ComponentRegistry registry;
    auto runtime = std::make_unique<engine::Runtime>();
    auto device = engine::OpenAlAudio::OpenLoopback(kRate);
    if (!device) {
      state.SkipWithError("this OpenAL has no loopback device");
      return;
    }
    TimedAudio audio(*device);
    engine::AudioService::Set(&audio);
    engine::Services::SetSaveStore(&saves);
    engine::RegisterEngineContentTypes(registry);
    RegisterGameContentTypes(registry);
    auto content = std::make_unique<engine::AssetStore>(kContentDir, registry);
    content->LoadProject();
    engine::ApplyProjectSettings(content->project());
    engine::Application::SetScreenSize({450, 800});
    engine::Random::InitState(1);
    auto input = std::make_unique<engine::InputDispatch>(*runtime);
    auto ui = std::make_unique<engine::UiSystem>(*runtime, *input);
    RegisterGame();
    GameManager::StartAtLevel(level);
    content->InstallSceneSource();
    if (!runtime->Boot("Main") || !GameManager::Instance()) std::abort();

    bool ended = false;
    bool won = false;
    AutoplayOptions autoplay;
    autoplay.pilot = true;
    autoplay.levels = 1;
    autoplay.onLevelEnd = [&](const LevelReport& r) {
      won = r.won;
      ended = true;
    };
    StartAutoplay(autoplay);

    std::vector<double> frames;
    std::vector<float> mix(kRate / 60 * 2);
    double mixUs = 0.0;
    int calls = 0;
    for (int frame = 0; frame < kFrameLimit && !ended; ++frame) {
      runtime->Frame();
      frames.push_back(audio.TakeMicroseconds());
      calls += audio.TakeCalls();
      const Clock::time_point start = Clock::now();
      device->Render(mix);
      mixUs += Microseconds(Clock::now() - start);
    }
    ui.reset();
    input.reset();
    engine::AudioService::Set(nullptr);
    runtime.reset();
    if (!ended || !won) {
      state.SkipWithError("the pilot did not win the level");
      return;
    }
    double total = 0.0;
    for (double us : frames) total += us;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const auto count = static_cast<double>(frames.size());
    state.counters["decode_ms"] = decodeMs;
    state.counters["audio_mean_us"] = total / count;
    state.counters["audio_p99_us"] = sorted[static_cast<size_t>(0.99 * (count - 1))];
    state.counters["audio_max_us"] = sorted.back();
    state.counters["calls_per_frame"] = calls / count;
    state.counters["mix_mean_us"] = mixUs / count;
    state.counters["frames"] = count;
  }
}
BENCHMARK(BM_HeaviestLevelAudio)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
