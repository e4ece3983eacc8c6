/*
 * Drives PlayerDataProxy through its setters and checks three things: the values it returns, the
 * signals that reach the fixture's listener and what ends up in the memory store. Changes stay in
 * the proxy until ProxyManager saves, so tests look at the store separately from the getters. A
 * restart is played by calling StartProcess again over the same store.
 */
#include "game/core/player_data_proxy.h"

#include <gtest/gtest.h>

#include <limits>

#include "player_data_fixture.h"

namespace {

using PlayerDataProxyTest = PlayerDataTest;

TEST_F(PlayerDataProxyTest, FirstStartWithAnEmptyStoreGivesTheDefaultRecord) {
  PlayerDataProxy& proxy = StartProcess();
  EXPECT_TRUE(proxy.Music());
  EXPECT_TRUE(proxy.Sound());
  EXPECT_TRUE(proxy.Vibrate());
  EXPECT_EQ(proxy.Money(), 1000);
  EXPECT_EQ(proxy.Level(), 0);
  // Starting without a record does not write the defaults back.
  EXPECT_EQ(store.saves, 0);
  EXPECT_TRUE(store.keptAside.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataProxyTest, EveryWriteEmitsItsSignalOnceAlsoWhenTheValueIsUnchanged) {
  PlayerDataProxy& proxy = StartProcess();
  proxy.SetMoney(proxy.Money());
  EXPECT_EQ(listener.money, 1);
  proxy.SetLevel(proxy.Level());
  EXPECT_EQ(listener.level, 1);

  proxy.SetMusic(false);
  proxy.SetMusic(false);
  proxy.SetSound(true);
  proxy.SetVibrate(false);
  EXPECT_EQ(listener.music, (std::vector<bool>{false, false}));
  EXPECT_EQ(listener.sound, (std::vector<bool>{true}));
  EXPECT_EQ(listener.vibrate, (std::vector<bool>{false}));
  EXPECT_FALSE(proxy.Music());
  EXPECT_TRUE(proxy.Sound());
  EXPECT_FALSE(proxy.Vibrate());
  EXPECT_EQ(listener.money, 1);
  EXPECT_EQ(listener.level, 1);
}

// The listener reads the record from inside the handler: the new value is already there.
TEST_F(PlayerDataProxyTest, MoneyHandlersSeeTheNewValue) {
  struct MoneyLabel : engine::Object {
    void RefreshMoney() { shown = proxy->Money(); }
    PlayerDataProxy* proxy = nullptr;
    double shown = 0;
  };
  PlayerDataProxy& proxy = StartProcess();
  MoneyLabel label;
  label.proxy = &proxy;
  auto& signal = Core::SignalBus::GetSignal<MoneyUpdateSignal>();
  signal.on(Core::Bind(&label, &MoneyLabel::RefreshMoney));
  proxy.AddMoney(25);
  // A second Bind of the same object and method is what identifies the handler to remove. It has
  // to happen while the label, a local, still exists.
  signal.off(Core::Bind(&label, &MoneyLabel::RefreshMoney));
  EXPECT_EQ(label.shown, 1025);
}

TEST_F(PlayerDataProxyTest, AddMoneyThreeTimesEmitsThreeTimesAndWritesNothingUntilSaveAll) {
  PlayerDataProxy& proxy = StartProcess();
  proxy.AddMoney(1);
  proxy.AddMoney(1);
  proxy.AddMoney(1);
  EXPECT_EQ(listener.money, 3);
  EXPECT_EQ(proxy.Money(), 1003);
  EXPECT_EQ(store.saves, 0);
  // The store is asked directly, since the proxy would answer 1003 whether or not anything was
  // written.
  EXPECT_FALSE(store.Load("GLOBAL", "PlayerData").has_value());

  ProxyManager::SaveAll();
  EXPECT_EQ(store.saves, 1);
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData")->at("Money"), 1003);
}

TEST_F(PlayerDataProxyTest, CutMoneyBeyondTheBalanceLeavesItNegative) {
  PlayerDataProxy& proxy = StartProcess();
  // 1000 - 1500.5 is -500.5, which a double holds exactly, so the comparison needs no tolerance.
  proxy.CutMoney(1500.5);
  EXPECT_EQ(proxy.Money(), -500.5);
  EXPECT_EQ(listener.money, 1);
}

TEST_F(PlayerDataProxyTest, AddLevelRaisesTheLevelByOneAndEmitsOnce) {
  PlayerDataProxy& proxy = StartProcess();
  proxy.AddLevel();
  EXPECT_EQ(proxy.Level(), 1);
  EXPECT_EQ(listener.level, 1);
  EXPECT_EQ(listener.money, 0);
}

TEST_F(PlayerDataProxyTest, AddLevelStopsAtTheLargestLevelInsteadOfWrappingNegative) {
  PlayerDataProxy& proxy = StartProcess();
  // One below the limit: the first AddLevel reaches 2147483647 and the second leaves it there.
  proxy.SetLevel(std::numeric_limits<int32_t>::max() - 1);
  proxy.AddLevel();
  proxy.AddLevel();
  EXPECT_EQ(proxy.Level(), std::numeric_limits<int32_t>::max());
  // One signal from SetLevel and one from each AddLevel, including the call that could not raise
  // the level.
  EXPECT_EQ(listener.level, 3);
}

TEST_F(PlayerDataProxyTest, ANewProcessLoadsExactlyTheValuesSaved) {
  PlayerDataProxy& first = StartProcess();
  first.SetMusic(false);
  first.SetVibrate(false);
  first.SetMoney(0.1 + 0.2);  // not a short decimal: the store must keep every bit
  first.AddLevel();
  first.AddLevel();
  ProxyManager::SaveAll();

  // The registry starts afresh while the store keeps its contents, so the values below can only
  // have come back through the saved JSON text.
  PlayerDataProxy& second = StartProcess();
  EXPECT_FALSE(second.Music());
  EXPECT_TRUE(second.Sound());
  EXPECT_FALSE(second.Vibrate());
  EXPECT_EQ(second.Money(), 0.1 + 0.2);
  EXPECT_EQ(second.Level(), 2);
}

TEST_F(PlayerDataProxyTest, TheSavedRecordHoldsTheFiveFieldsByNameUnderItsTypeName) {
  PlayerDataProxy& proxy = StartProcess();
  proxy.SetSound(false);
  ProxyManager::SaveGlobalProxy();
  const auto record = store.Load("GLOBAL", "PlayerData");
  ASSERT_TRUE(record.has_value());
  // Comparing parsed JSON ignores key order and spacing, but a missing, extra or renamed field
  // fails. Renaming a field would therefore show here before it cost players their stored value.
  EXPECT_EQ(*record, nlohmann::json::parse(
                         R"({"Music": true, "Sound": false, "Vibrate": true, "Money": 1000,
                             "Level": 0})"));
}

TEST_F(PlayerDataProxyTest, ClearRemovesTheRecordFromTheStore) {
  PlayerDataProxy& proxy = StartProcess();
  // A start on an empty store writes nothing, so the record must be saved first for Clear to have
  // something to remove.
  ProxyManager::SaveGlobalProxy();
  ASSERT_TRUE(store.Load("GLOBAL", "PlayerData").has_value());
  proxy.Clear("GLOBAL");
  EXPECT_FALSE(store.Load("GLOBAL", "PlayerData").has_value());
}

}  // namespace
