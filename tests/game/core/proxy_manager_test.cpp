#include "game/core/proxy_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/services/local_save_store.h"
#include "engine/services/service_test_support.h"
#include "game/core/player_data.h"
#include "player_data_fixture.h"

namespace {

using ProxyManagerTest = PlayerDataTest;

TEST_F(ProxyManagerTest, GetProxyBeforeInitGlobalProxyGivesNothing) {
  EXPECT_EQ(ProxyManager::GetProxy<PlayerDataProxy>(), nullptr);
  ProxyManager::InitGlobalProxy();
  EXPECT_NE(ProxyManager::GetProxy<PlayerDataProxy>(), nullptr);
}

TEST_F(ProxyManagerTest, EachRuntimeKeepsARegistryOfItsOwn) {
  PlayerDataProxy& proxy = StartProcess();
  proxy.SetMoney(5);
  {
    engine::Runtime other;
    EXPECT_EQ(ProxyManager::GetProxy<PlayerDataProxy>(), nullptr);
    engine::Services::SetSaveStore(&store);
    ProxyManager::InitGlobalProxy();
    PlayerDataProxy* fresh = ProxyManager::GetProxy<PlayerDataProxy>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, &proxy);
    EXPECT_EQ(fresh->Money(), PlayerData{}.Money);  // nothing was saved
  }
  EXPECT_EQ(ProxyManager::GetProxy<PlayerDataProxy>(), &proxy);
  EXPECT_EQ(proxy.Money(), 5);
}

TEST_F(ProxyManagerTest, SecondInitGlobalProxyKeepsTheProxyAndReloadsItsRecord) {
  PlayerDataProxy& proxy = StartProcess();
  proxy.SetMoney(5);
  ProxyManager::SaveGlobalProxy();
  // This value is never saved, so the second InitGlobalProxy must replace it with the stored 5.
  proxy.SetMoney(77);

  ProxyManager::InitGlobalProxy();
  // The address stays the same, so a pointer taken before the second call still refers to the
  // registered proxy.
  EXPECT_EQ(ProxyManager::GetProxy<PlayerDataProxy>(), &proxy);
  EXPECT_EQ(proxy.Money(), 5);
}

TEST_F(ProxyManagerTest, SaveAllWritesTheGlobalRecordWhateverTheActiveScene) {
  PlayerDataProxy& proxy = StartProcess();
  // With this scene active, a record saved by scene name would show up under "Level03", which the
  // count below rules out.
  ProxyManager::SetActiveSceneNameSource([] { return std::string("Level03"); });
  proxy.SetLevel(4);
  ProxyManager::SaveAll();
  ProxyManager::SaveAll();
  // Each SaveAll writes, even though nothing changed between the two.
  EXPECT_EQ(store.saves, 2);
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData")->at("Level"), 4);
  EXPECT_EQ(store.files.count("Level03"), 0u);

  ProxyManager::InitLocalProxy("Level03");
  // Passing the global file's own name as a level must not delete the global record.
  ProxyManager::ClearLevelProxy("GLOBAL");
  EXPECT_EQ(store.saves, 2);
  EXPECT_TRUE(store.Load("GLOBAL", "PlayerData").has_value());
}

TEST_F(ProxyManagerTest, InitLocalProxyAloneRegistersTheGlobalProxyWithoutLoadingIt) {
  // 3 differs from the default of 1000, so reading it back proves that the record was loaded.
  store.Put("GLOBAL", "PlayerData", R"({"Money": 3})");
  ProxyManager::InitLocalProxy("Level01");
  ASSERT_NE(ProxyManager::GetProxy<PlayerDataProxy>(), nullptr);
  ProxyManager::InitGlobalProxy();
  EXPECT_EQ(ProxyManager::GetProxy<PlayerDataProxy>()->Money(), 3);
}

// A stored record read field by field: what the process starts with, and whether the file was
// kept aside (with one log line) because a field could not be used.
struct StoredCase {
  const char* name;
  const char* stored;
  PlayerData expected;
  bool keptAside;
};

PlayerData Record(bool music, bool sound, bool vibrate, double money, int32_t level) {
  PlayerData data;
  data.Music = music;
  data.Sound = sound;
  data.Vibrate = vibrate;
  data.Money = money;
  data.Level = level;
  return data;
}

// A missing field takes its default silently; a field that is present but unusable takes it too,
// and also causes a copy. Level must be a whole number from 0 to 2147483647: 6.0 is read as 6,
// while 2.5, -1 and 3000000000 fall back to 0. Money may be negative and may be written without a
// point. A bad field leaves the others alone, as in "two bad fields", where Money still gives 20.
const StoredCase kStoredCases[] = {
    {"complete record", R"({"Music": false, "Sound": false, "Vibrate": false, "Money": 12.5,
                            "Level": 9})",
     Record(false, false, false, 12.5, 9), false},
    {"missing fields take their defaults", R"({"Level": 3})", Record(true, true, true, 1000, 3),
     false},
    {"empty object", "{}", Record(true, true, true, 1000, 0), false},
    {"unknown field is ignored", R"({"Money": 4, "Gems": 99, "Level": 1})",
     Record(true, true, true, 4, 1), false},
    {"negative money is valid", R"({"Money": -250.75})", Record(true, true, true, -250.75, 0),
     false},
    {"whole money without a point", R"({"Money": 7})", Record(true, true, true, 7, 0), false},
    {"largest level", R"({"Level": 2147483647})",
     Record(true, true, true, 1000, std::numeric_limits<int32_t>::max()), false},
    {"whole level written with a point", R"({"Level": 6.0})", Record(true, true, true, 1000, 6),
     false},
    {"switch of the wrong type", R"({"Music": "no", "Sound": false, "Money": 50, "Level": 2})",
     Record(true, false, true, 50, 2), true},
    {"switch written as a number", R"({"Vibrate": 0, "Level": 2})",
     Record(true, true, true, 1000, 2), true},
    {"money of the wrong type", R"({"Money": "lots", "Level": 5})",
     Record(true, true, true, 1000, 5), true},
    {"money null", R"({"Money": null, "Sound": false})", Record(true, false, true, 1000, 0), true},
    {"level beyond 32 bits", R"({"Level": 3000000000, "Money": 8})", Record(true, true, true, 8, 0),
     true},
    {"level far beyond 64 bits", R"({"Level": 123456789012345678901234567890, "Money": 8})",
     Record(true, true, true, 8, 0), true},
    {"negative level", R"({"Level": -1, "Money": 8})", Record(true, true, true, 8, 0), true},
    {"fractional level", R"({"Level": 2.5, "Music": false})", Record(false, true, true, 1000, 0),
     true},
    {"level as text", R"({"Level": "3"})", Record(true, true, true, 1000, 0), true},
    {"two bad fields", R"({"Music": 1, "Level": true, "Money": 20})",
     Record(true, true, true, 20, 0), true},
    {"record that is not an object", R"([true, true, true, 1000, 4])",
     Record(true, true, true, 1000, 0), true},
};

TEST_F(ProxyManagerTest, StoredRecordKeepsItsUsableFieldsAndKeepsTheFileAsideOnceOtherwise) {
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(c.name);
    // Assigning a new store resets its contents, counters and list of copies, but the object stays
    // at the address that SetUp registered.
    store = MemorySaveStore();
    log.Clear();
    store.Put("GLOBAL", "PlayerData", c.stored);

    const PlayerDataProxy& proxy = StartProcess();
    EXPECT_EQ(proxy.Music(), c.expected.Music);
    EXPECT_EQ(proxy.Sound(), c.expected.Sound);
    EXPECT_EQ(proxy.Vibrate(), c.expected.Vibrate);
    EXPECT_EQ(proxy.Money(), c.expected.Money);
    EXPECT_EQ(proxy.Level(), c.expected.Level);
    if (c.keptAside) {
      EXPECT_EQ(store.keptAside, std::vector<std::string>{"GLOBAL"});
      // An assertion rather than an expectation, because the next line indexes the first log line.
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Lines()[0].find("\"GLOBAL\""), std::string::npos) << log.Lines()[0];
      // The repaired record is written back, so the next start finds nothing to repair.
      EXPECT_EQ(store.saves, 1);
      // The log is emptied but the store's counters are not. After the second start, the counts
      // must still be 1 and the log must still be empty, which the check after the branches covers
      // for both kinds of case.
      log.Clear();
      const PlayerDataProxy& again = StartProcess();
      EXPECT_EQ(again.Money(), c.expected.Money);
      EXPECT_EQ(again.Level(), c.expected.Level);
      EXPECT_EQ(store.keptAside.size(), 1u);
      EXPECT_EQ(store.saves, 1);
    } else {
      EXPECT_TRUE(store.keptAside.empty());
      EXPECT_EQ(store.saves, 0);
    }
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(ProxyManagerTest, ARecordWhoseCopyCannotBeKeptIsLeftAsItWasAndSaidSoOnce) {
  const std::string stored = R"({"Money": "lots", "Level": 5})";
  store.Put("GLOBAL", "PlayerData", stored);
  // Without a copy, writing the repair would destroy the only trace of the original text. The
  // process still runs on the usable fields, so Level is 5 while the stored text stays untouched.
  store.copiesFail = true;

  EXPECT_EQ(StartProcess().Level(), 5);

  EXPECT_EQ(store.files["GLOBAL"]["PlayerData"], stored);
  EXPECT_EQ(store.saves, 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("could not keep a copy"), std::string::npos) << log.Lines()[0];
  // Nothing was written back, so the message must not claim a repair.
  EXPECT_EQ(log.Lines()[0].find("repaired"), std::string::npos) << log.Lines()[0];
}

TEST_F(ProxyManagerTest, APartlyBadSaveFileIsCopiedAsideOnceNotOnEveryStart) {
  engine::test::TempDir dir;
  engine::test::WriteBytes(dir / "GLOBAL.json",
                           R"({"PlayerData": {"Money": "lots", "Level": 5}, "Other": [1]})");
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    engine::LocalSaveStore disk(dir.Path());
    EXPECT_EQ(StartProcess(disk).Level(), 5);
  }
  std::set<std::string> entries = engine::test::Entries(dir.Path());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.count("GLOBAL.json"), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
  const auto file = nlohmann::json::parse(engine::test::ReadBytes(dir / "GLOBAL.json"));
  EXPECT_EQ(file.at("PlayerData"), ToRecord(Record(true, true, true, 1000, 5)));
  EXPECT_EQ(file.at("Other"), nlohmann::json::array({1}));
}

TEST_F(ProxyManagerTest, LogLineNamesEveryFieldThatTookItsDefault) {
  // Music has the wrong type and Level is negative, so both are named in the one line; Money is
  // usable and must not appear.
  store.Put("GLOBAL", "PlayerData", R"({"Music": 1, "Level": -3, "Money": 20})");
  StartProcess();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Music"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("Level"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(log.Lines()[0].find("Money"), std::string::npos) << log.Lines()[0];
}

}  // namespace
