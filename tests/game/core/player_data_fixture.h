#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "memory_save_store.h"
#include "support/log_capture.h"

// Listens to every signal the player record emits.
struct RecordListener : engine::Object {
  void OnMusic(bool value) { music.push_back(value); }
  void OnSound(bool value) { sound.push_back(value); }
  void OnVibrate(bool value) { vibrate.push_back(value); }
  void OnMoney() { ++money; }
  void OnLevel() { ++level; }

  std::vector<bool> music, sound, vibrate;
  int money = 0;
  int level = 0;
};

// A registry at process start over an empty store in memory (the runtime's save store), with a
// listener on the record's signals and the log lines collected instead of printed.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Services::SetSaveStore(&store);
    using Core::SignalBus;
    SignalBus::GetSignal<MusicActiveSignal>().on(Core::Bind(&listener, &RecordListener::OnMusic));
    SignalBus::GetSignal<SoundActiveSignal>().on(Core::Bind(&listener, &RecordListener::OnSound));
    SignalBus::GetSignal<VibrateActiveSignal>().on(
        Core::Bind(&listener, &RecordListener::OnVibrate));
    SignalBus::GetSignal<MoneyUpdateSignal>().on(Core::Bind(&listener, &RecordListener::OnMoney));
    SignalBus::GetSignal<LevelUpdateSignal>().on(Core::Bind(&listener, &RecordListener::OnLevel));
  }

  void TearDown() override {
    using Core::SignalBus;
    SignalBus::GetSignal<MusicActiveSignal>().off(Core::Bind(&listener, &RecordListener::OnMusic));
    SignalBus::GetSignal<SoundActiveSignal>().off(Core::Bind(&listener, &RecordListener::OnSound));
    SignalBus::GetSignal<VibrateActiveSignal>().off(
        Core::Bind(&listener, &RecordListener::OnVibrate));
    SignalBus::GetSignal<MoneyUpdateSignal>().off(Core::Bind(&listener, &RecordListener::OnMoney));
    SignalBus::GetSignal<LevelUpdateSignal>().off(Core::Bind(&listener, &RecordListener::OnLevel));
  }

  // Start-up as a new process would run it: a fresh runtime and registry, the record loaded
  // from `saves` (the fixture's store unless told).
  PlayerDataProxy& StartProcess() { return StartProcess(store); }
  PlayerDataProxy& StartProcess(engine::SaveStore& saves) {
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    engine::Services::SetSaveStore(&saves);
    ProxyManager::InitGlobalProxy();
    PlayerDataProxy* proxy = ProxyManager::GetProxy<PlayerDataProxy>();
    if (proxy == nullptr) throw std::runtime_error("InitGlobalProxy registered no PlayerDataProxy");
    return *proxy;
  }

  MemorySaveStore store;
  RecordListener listener;
  engine::LogCapture log;
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();  // ends first
};
