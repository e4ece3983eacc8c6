#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/input_script.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/pilot/pilot_screens.h"
#include "game/pilot/pilot_track.h"

class PlayerGroup;

// Plays the game with the finger: between runs it presses what the open screens offer (see
// NextScreenPress) once their layout has held still for a frame; in a run it reads the built
// level and the group, chooses a line every 0.1 s of game time and steers to it with drags in
// a band across the middle of the screen where no button sits. Everything it does is finger-0
// events queued into the input dispatch: it writes no game state and calls nothing of the
// group, the gates or the screens.
class AutoPilot : public engine::Switchable {
 public:
  static constexpr double kPlanSeconds = 0.1;

  // With a value M: once the group has found M tenths of the level's cubes it keeps off them;
  // it buys no saw in the shop.
  std::optional<int> aim;
  // Told of every event the pilot queues, with the frame that delivers it.
  std::function<void(const engine::ScriptedPointerEvent&)> onEvent;

  float target() const { return m_target; }

  void AfterUpdate() override;
  void OnDestroyed() override;

 private:
  void PressScreens();
  void Steer(float x);
  void Lift();
  void Send(engine::PointerPhase phase, glm::vec2 position);
  glm::vec2 BandCentre() const;

  PilotTrack m_track;
  PilotSituation m_situation;
  engine::Ref<PlayerGroup> m_group;    // the group m_track was indexed for
  engine::Ref<PlayerGroup> m_readFor;  // the group m_track is reading ahead for
  double m_nextPlan = 0.0;
  float m_target = 0.0f;
  bool m_down = false;
  int m_direction = 0;  // the steering the last drag gave: -1 left, 0 none, 1 right
  glm::vec2 m_finger{0.0f};
  std::optional<ScreenPress> m_seen;  // the press the screens asked for last frame
  bool m_pressing = false;            // a screen press is down: it lifts next frame
};
