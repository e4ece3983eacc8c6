#include "game/runner/touch_events.h"

#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group.h"

void TouchEvents::OnEnabled() {
  engine::TouchService& touch = engine::TouchService::Instance();
  // The handlers run inside the touch service's dispatch, while this component is enabled.
  m_down =
      touch.OnFingerDown().AddListener([this](const engine::Finger& f) { HandleFingerDown(f); });
  m_update = touch.OnFingerUpdate().AddListener(
      [this](const engine::Finger& f) { HandleFingerUpdate(f); });
  m_up = touch.OnFingerUp().AddListener([this](const engine::Finger& f) { HandleFingerUp(f); });
  using Core::SignalBus;
  SignalBus::GetSignal<ColliderEndPointSignal>().on(
      Core::Bind(this, &TouchEvents::OnColliderEndPoint));
  SignalBus::GetSignal<ReStartGameSignal>().on(Core::Bind(this, &TouchEvents::OnReStartGame));
}

void TouchEvents::OnDisabled() {
  engine::TouchService& touch = engine::TouchService::Instance();
  touch.OnFingerDown().RemoveListener(m_down);
  touch.OnFingerUpdate().RemoveListener(m_update);
  touch.OnFingerUp().RemoveListener(m_up);
  using Core::SignalBus;
  SignalBus::GetSignal<ColliderEndPointSignal>().off(
      Core::Bind(this, &TouchEvents::OnColliderEndPoint));
  SignalBus::GetSignal<ReStartGameSignal>().off(Core::Bind(this, &TouchEvents::OnReStartGame));
}

void TouchEvents::HandleFingerDown(const engine::Finger& finger) {
  if (!active) return;
  TapDownPosition = {finger.screenPosition.x, finger.screenPosition.y, 0.0f};
  TapDown = true;
}

void TouchEvents::HandleFingerUpdate(const engine::Finger& finger) {
  // Without an accepted press the stored position would be left from an earlier drag, and dx would
  // be meaningless.
  if (!TapDown || !active) return;
  // Against the previous event, not the down position: the latest movement decides.
  const float dx = finger.screenPosition.x - TapDownPosition.x;
  if (PlayerGroup* group = PlayerGroup::Instance()) {
    // From a stored x of 100, updates at 130, 120 and 120 give +30, -10 and 0: right, left, then
    // no call.
    if (dx > 0.0f) {
      group->MoveRigth();
    } else if (dx < 0.0f) {
      group->MoveLeft();
    }
  }
  TapDownPosition = {finger.screenPosition.x, finger.screenPosition.y, 0.0f};
}

void TouchEvents::HandleFingerUp(const engine::Finger&) {
  if (!active) return;
  if (PlayerGroup* group = PlayerGroup::Instance()) group->StopMoveX();
  TapDown = false;
}

void TouchEvents::OnReStartGame() {
  active = true;
}

void TouchEvents::OnColliderEndPoint() {}
