/*
 * Brackets the screen's open time with the pause signal: true once it is shown, false before it
 * unregisters and closes.
 */
#include "game/screens/ui_setting.h"

#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

void UISetting::Show() {
  BaseUI::Show();
  Core::SignalBus::GetSignal<PauseGameSignal>().emit(true);
}

void UISetting::Hide() {
  Core::SignalBus::GetSignal<PauseGameSignal>().emit(false);
  UIManager::HideUI(UIDict::UISetting);
  BaseUI::Hide();
}
