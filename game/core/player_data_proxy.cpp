/*
 * Setters store the value before they emit, so a listener that reads the proxy during the signal
 * finds the new value. The money and level signals carry no value, so listeners must read it back.
 */
#include "game/core/player_data_proxy.h"

#include <limits>

#include "game/core/signal_bus.h"
#include "game/core/signals.h"

void PlayerDataProxy::SetMusic(bool value) {
  data.Music = value;
  Core::SignalBus::GetSignal<MusicActiveSignal>().emit(value);
}

void PlayerDataProxy::SetSound(bool value) {
  data.Sound = value;
  Core::SignalBus::GetSignal<SoundActiveSignal>().emit(value);
}

void PlayerDataProxy::SetVibrate(bool value) {
  data.Vibrate = value;
  Core::SignalBus::GetSignal<VibrateActiveSignal>().emit(value);
}

void PlayerDataProxy::SetMoney(double value) {
  data.Money = value;
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().emit();
}

void PlayerDataProxy::SetLevel(int32_t value) {
  data.Level = value;
  Core::SignalBus::GetSignal<LevelUpdateSignal>().emit();
}

void PlayerDataProxy::AddLevel() {
  const int32_t level = Level();
  // At the limit SetLevel still runs, so the signal is emitted anyway.
  SetLevel(level < std::numeric_limits<int32_t>::max() ? level + 1 : level);
}
