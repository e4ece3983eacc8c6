/*
 * Turns button presses into bus signals, which SawManager answers, so the screen needs no
 * reference to the spawner.
 */
#include "game/sandbox/ui_pin_ball.h"

#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

void UIPinBall::AddSaw() {
  Core::SignalBus::GetSignal<AddSawNumSignal>().emit();
}

void UIPinBall::AddBlade() {
  Core::SignalBus::GetSignal<AddBladeSignal>().emit(1);
}

void UIPinBall::Hide() {
  UIManager::HideUI(UIDict::UIPinBall);
  BaseUI::Hide();
}
