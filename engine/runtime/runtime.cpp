#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

// A step counts as due when the accumulator is within rounding of a whole step.
constexpr double kStepEpsilon = 1e-9;

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : m_clock(options.clock ? std::move(options.clock) : std::make_unique<FixedStepClock>()),
      m_previous(g_current) {
  m_time.fixedDeltaTime = options.fixedDeltaTime;
  m_time.maximumDeltaTime = options.maximumDeltaTime;
  m_app.screenSize = options.screenSize;
  // Set before the World and the SceneManager are built, so code they reach through Current()
  // finds this Runtime.
  g_current = this;
  m_world = std::make_unique<World>();
  m_sceneManager = std::make_unique<SceneManager>(*m_world);
}

Runtime::~Runtime() {
  g_current = this;
  m_sceneManager.reset();
  // Objects going away may still stop routines and kill tweens in OnDestroyed.
  m_world.reset();
  m_modules.Clear();
  for (PhaseCalls& phase : m_phases) phase.entries.clear();
  g_current = m_previous;
}

Runtime& Runtime::Current() {
  assert(g_current && "No Runtime is current: create an engine::Runtime first");
  return *g_current;
}

Runtime* Runtime::TryCurrent() {
  return g_current;
}

bool Runtime::Boot(const std::string& firstScene) {
  if (!m_app.startupDone) {
    m_app.startupDone = true;
    // A copy, so that a hook may call AddStartupHook without upsetting this loop.
    const auto hooks = m_app.startupHooks;
    for (const auto& hook : hooks) hook();
  }
  return m_sceneManager->LoadNow(firstScene);
}

void Runtime::Frame() {
  TimeState& t = m_time;
  const double rawDelta = std::max(0.0, m_clock->NextFrameDelta());
  // A paused application still runs its frames (events, drawing), but game time stands still.
  const double clamped = m_app.paused ? 0.0 : std::min(rawDelta, t.maximumDeltaTime);
  const double scaled = clamped * t.timeScale;
  ++t.frameCount;
  t.realtime += rawDelta;
  t.unscaledTime += clamped;
  t.unscaledDeltaTime = static_cast<float>(clamped);

  RunPhase(Phase::Input);
  RunPhase(Phase::Layout);

  // Components made since the last frame start before their first OnPhysicsStep.
  m_world->RunPendingStarts();

  t.fixedAccumulator += scaled;
  t.inFixedStep = true;
  while (t.fixedAccumulator + kStepEpsilon >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    m_world->RunPhysicsStep();
    RunPhase(Phase::PhysicsStep);
    RunPhase(Phase::ContactEvents);
  }
  t.inFixedStep = false;
  RunPhase(Phase::InterpolatedPoses);

  t.time += scaled;
  t.deltaTime = static_cast<float>(scaled);
  // Components made during the fixed steps still start before their first Update.
  m_world->RunPendingStarts();
  m_world->RunUpdate();
  RunPhase(Phase::Routines);
  RunPhase(Phase::Tweens);
  m_world->RunAfterUpdate();

  RunPhase(Phase::Effects);

  RunPhase(Phase::Layout);
  RunPhase(Phase::Render);

  m_world->FlushDestroyed();
  m_sceneManager->EndOfFrame();
  RunPhase(Phase::EndOfFrame);
  m_world->CompactPhaseLists();
}

void Runtime::NotifyPause(bool paused) {
  if (paused == m_app.paused) return;
  m_app.paused = paused;
  m_world->BroadcastPause(paused);
}

void Runtime::NotifyQuit() {
  if (m_app.quitNotified) return;
  m_app.quitNotified = true;
  m_world->BroadcastQuit();
}

int Runtime::AddToPhase(Phase phase, std::function<void()> call) {
  const int id = m_nextPhaseId++;
  m_phases[static_cast<size_t>(phase)].entries.push_back({id, std::move(call)});
  return id;
}

// A running phase only marks the call: it may be the one running, and erasing it would end the
// function that is still executing.
void Runtime::RemoveFromPhase(int id) {
  const auto matches = [id](const PhaseEntry& entry) { return entry.id == id; };
  for (PhaseCalls& phase : m_phases) {
    if (phase.running == 0) {
      std::erase_if(phase.entries, matches);
      continue;
    }
    for (PhaseEntry& entry : phase.entries) {
      if (!matches(entry) || entry.removed) continue;
      entry.removed = true;
      phase.removedWhileRunning = true;
    }
  }
}

// By index: calls added while the phase runs join this pass.
void Runtime::RunPhase(Phase phase) {
  PhaseCalls& calls = m_phases[static_cast<size_t>(phase)];
  ++calls.running;
  for (size_t i = 0; i < calls.entries.size(); ++i) {
    if (!calls.entries[i].removed) calls.entries[i].call();
  }
  if (--calls.running == 0 && calls.removedWhileRunning) {
    calls.removedWhileRunning = false;
    std::erase_if(calls.entries, [](const PhaseEntry& entry) { return entry.removed; });
  }
}

namespace Time {
float deltaTime() {
  const Runtime::TimeState& t = Runtime::Current().time();
  return t.inFixedStep ? static_cast<float>(t.fixedDeltaTime) : t.deltaTime;
}
float unscaledDeltaTime() {
  return Runtime::Current().time().unscaledDeltaTime;
}
double time() {
  const Runtime::TimeState& t = Runtime::Current().time();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double unscaledTime() {
  return Runtime::Current().time().unscaledTime;
}
double realtimeSinceStartup() {
  return Runtime::Current().time().realtime;
}
float fixedDeltaTime() {
  return static_cast<float>(Runtime::Current().time().fixedDeltaTime);
}
int frameCount() {
  return Runtime::Current().time().frameCount;
}
float timeScale() {
  return Runtime::Current().time().timeScale;
}
void SetTimeScale(float scale) {
  // A negative scale would drain the fixed accumulator and run time backwards.
  Runtime::Current().time().timeScale = std::max(0.0f, scale);
}
float maximumDeltaTime() {
  return static_cast<float>(Runtime::Current().time().maximumDeltaTime);
}
}  // namespace Time

namespace Application {
int targetFrameRate() {
  return Runtime::Current().app().targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
  Runtime::Current().app().targetFrameRate = framesPerSecond;
}
const std::string& version() {
  return Runtime::Current().app().version;
}
void SetVersion(std::string version) {
  Runtime::Current().app().version = std::move(version);
}
glm::ivec2 screenSize() {
  return Runtime::Current().app().screenSize;
}
void SetScreenSize(glm::ivec2 size) {
  Runtime::Current().app().screenSize = size;
}
void AddStartupHook(std::function<void()> hook) {
  Runtime::Current().app().startupHooks.push_back(std::move(hook));
}
void Quit() {
  // Frame() does not read this flag; whoever calls Frame() has to check it.
  Runtime::Current().app().quitRequested = true;
}
bool isQuitRequested() {
  return Runtime::Current().app().quitRequested;
}
bool isPaused() {
  return Runtime::Current().app().paused;
}
}  // namespace Application

}  // namespace engine
