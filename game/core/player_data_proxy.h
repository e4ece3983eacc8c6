#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/data_proxy.h"
#include "game/core/player_data.h"

// The player's record in memory. Every write announces itself on the signal bus, also when
// the value does not change; nothing is written to the store until the registry saves.
class PlayerDataProxy : public DataProxy<PlayerData> {
 public:
  static constexpr std::string_view kTypeName = "PlayerDataProxy";

  bool Music() const { return data.Music; }
  // Emits MusicActiveSignal with the new value.
  void SetMusic(bool value);
  bool Sound() const { return data.Sound; }
  // Emits SoundActiveSignal with the new value.
  void SetSound(bool value);
  bool Vibrate() const { return data.Vibrate; }
  // Emits VibrateActiveSignal with the new value.
  void SetVibrate(bool value);

  double Money() const { return data.Money; }
  // Emits MoneyUpdateSignal.
  void SetMoney(double value);
  int32_t Level() const { return data.Level; }
  // Emits LevelUpdateSignal.
  void SetLevel(int32_t value);

  void AddMoney(double num) { SetMoney(Money() + num); }
  // May leave the money below 0; callers check the price first.
  void CutMoney(double num) { SetMoney(Money() - num); }
  // Stays at the largest 32-bit level rather than wrap to a negative one.
  void AddLevel();
};
