#include "game/pilot/auto_pilot.h"

#include <cmath>

#include "engine/input/input_dispatch.h"
#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"

namespace {

// The drag band: across the middle of the screen, clear of the top and bottom bars.
constexpr float kBandHeight = 0.45f;  // of the screen height, from the bottom
constexpr float kBandHalfWidth = 0.3f;
constexpr float kDragPixels = 6.0f;
// Close enough to the line, given that steering moves the group a unit per physics step and a
// queued lift is handled a frame later, a frame in which the group still moves.
constexpr float kOnLine = 0.6f;
constexpr float kLatency = PlayerGroup::kLateralSpeed / 60.0f;

bool IsRunning(const PlayerGroup& group) {
  const bool stopped = group.IsEnd && group.VerticalSpeedRate == 0.0f;
  return group.MoveAble() && !stopped;
}

}  // namespace

void AutoPilot::AfterUpdate() {
  if (m_pressing) {
    // A button clicks when the finger lifts where it went down; a press that started the run
    // lifts before the steering takes the finger.
    Send(engine::PointerPhase::Up, m_finger);
    m_pressing = false;
    return;
  }
  GameManager* manager = GameManager::Instance();
  PlayerGroup* group = PlayerGroup::Instance();
  // The read ahead starts the frame after the build, which is heavy enough.
  bool built = false;
  if (manager && group && m_readFor != engine::Ref<PlayerGroup>(group)) {
    m_readFor = engine::Ref<PlayerGroup>(group);
    m_track.Forget();
    built = true;
  }
  if (!manager || !group || !IsRunning(*group)) {
    Lift();
    if (manager && group && !built) m_track.ReadAhead(*manager);
    PressScreens();
    return;
  }
  m_seen.reset();
  const double now = engine::Time::time();
  if (m_group != engine::Ref<PlayerGroup>(group)) {
    m_group = engine::Ref<PlayerGroup>(group);
    m_track.Index(*manager, now);
    m_nextPlan = now;
  }
  if (now + 1e-9 >= m_nextPlan) {
    m_track.Describe(*group, now, m_situation);
    const int32_t total = manager->totalPixelCount;
    m_situation.avoidCubes =
        aim && int64_t{group->HasDestroyPixelCount} * 10 >= int64_t{*aim} * total;
    m_target = PlanLine(m_situation);
    while (m_nextPlan <= now + 1e-9) m_nextPlan += kPlanSeconds;
  }
  Steer(group->transform().position().x);
}

void AutoPilot::OnDestroyed() {
  Lift();
  if (m_pressing) Send(engine::PointerPhase::Up, m_finger);
  m_pressing = false;
}

void AutoPilot::PressScreens() {
  // Aiming, it keeps the saw the run starts with: a dearer bite finds several cubes a contact
  // and overshoots a low aim before the pilot can keep off the cubes.
  std::optional<ScreenPress> next = NextScreenPress(!aim);
  // A screen that has just opened, or a button still growing, is pressed once it holds still.
  if (!next || next != m_seen) {
    m_seen = next;
    return;
  }
  m_seen.reset();
  m_finger = next->point;
  Send(engine::PointerPhase::Down, m_finger);
  m_pressing = true;
}

void AutoPilot::Steer(float x) {
  const float error = m_target - x;
  const float lead = m_direction != 0 && (error > 0.0f) == (m_direction > 0) ? kLatency : 0.0f;
  const int want = std::abs(error) <= kOnLine + lead ? 0 : (error > 0.0f ? 1 : -1);
  if (want == 0) {
    Lift();
    return;
  }
  if (want == m_direction && m_down) return;
  const glm::vec2 centre = BandCentre();
  const float halfBand = kBandHalfWidth * static_cast<float>(engine::Application::screenSize().x);
  if (m_down && std::abs(m_finger.x + want * kDragPixels - centre.x) > halfBand) Lift();
  if (!m_down) {
    m_finger = centre;
    Send(engine::PointerPhase::Down, m_finger);
    m_down = true;
  }
  m_finger.x += static_cast<float>(want) * kDragPixels;
  Send(engine::PointerPhase::Move, m_finger);
  m_direction = want;
}

void AutoPilot::Lift() {
  if (!m_down) return;
  Send(engine::PointerPhase::Up, m_finger);
  m_down = false;
  m_direction = 0;
}

void AutoPilot::Send(engine::PointerPhase phase, glm::vec2 position) {
  engine::InputDispatch* input = engine::InputDispatch::Current();
  if (!input) return;
  const engine::PointerEvent event{phase, 0, position};
  input->Queue(event);
  // Queued now, handled in the next frame's input step.
  if (onEvent) onEvent({engine::Time::frameCount() + 1, event});
}

glm::vec2 AutoPilot::BandCentre() const {
  const glm::vec2 screen = engine::Application::screenSize();
  return {std::round(0.5f * screen.x), std::round(kBandHeight * screen.y)};
}
