#include "engine/services/local_save_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "service_test_support.h"
#include "support/file_size_limit.h"

namespace engine {
namespace {

using nlohmann::json;
using test::Entries;
using test::ReadBytes;
using test::WriteBytes;

// 2026-12-23 03:48:29 UTC.
constexpr double kNow = 1797997709.0;
// The same moment as kNow in the form used in aside names; the two constants must change together.
constexpr const char* kStamp = "20261223T034829Z";

// Mixes booleans, a fraction and an integer so that comparing a loaded record covers several JSON
// types. 1234.5 is exact in binary, so equality holds after a round trip.
const json kRecord = {
    {"Music", true}, {"Sound", false}, {"Vibrate", true}, {"Money", 1234.5}, {"Level", 7}};

class LocalSaveStoreTest : public ::testing::Test {
 protected:
  test::TempDir m_temp;
  engine::LogCapture m_log;
  test::FixedWallClock m_clock{kNow};
};

TEST_F(LocalSaveStoreTest, ASavedRecordIsReadBackByANewStoreFromNameDotJson) {
  // The store is a temporary that is gone after this statement, so the later Load has to come from
  // the disk.
  LocalSaveStore(m_temp.Path()).Save("GLOBAL", "PlayerData", kRecord);

  EXPECT_EQ(json::parse(ReadBytes(m_temp / "GLOBAL.json")), json({{"PlayerData", kRecord}}));
  LocalSaveStore reopened(m_temp.Path());
  EXPECT_EQ(reopened.Load("GLOBAL", "PlayerData"), kRecord);
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalSaveStoreTest, MissingFileOrKeyLoadsAsNothingAndCreatesNoFile) {
  WriteBytes(m_temp / "GLOBAL.json", R"({"Other": 1})");
  LocalSaveStore store(m_temp.Path());

  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), std::nullopt);
  // Here the file itself is missing, while the Load above finds the file but not the key; both
  // give nullopt without a log line.
  EXPECT_EQ(store.Load("Level1", "PlayerData"), std::nullopt);
  EXPECT_EQ(Entries(m_temp.Path()), std::set<std::string>{"GLOBAL.json"});
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalSaveStoreTest, SaveAndDeleteKeepTheFilesOtherKeys) {
  WriteBytes(m_temp / "GLOBAL.json", R"({"A": 1, "B": [2, 3]})");
  LocalSaveStore store(m_temp.Path());

  // Save merges into what the file already holds: A and B were never loaded by this test, yet they
  // must survive the rewrite.
  store.Save("GLOBAL", "C", "three");
  EXPECT_EQ(json::parse(ReadBytes(m_temp / "GLOBAL.json")),
            json({{"A", 1}, {"B", {2, 3}}, {"C", "three"}}));

  store.Delete("GLOBAL", "A");
  EXPECT_EQ(json::parse(ReadBytes(m_temp / "GLOBAL.json")), json({{"B", {2, 3}}, {"C", "three"}}));
  EXPECT_EQ(store.Load("GLOBAL", "A"), std::nullopt);
}

TEST_F(LocalSaveStoreTest, DeletingFromAMissingFileCreatesNothing) {
  // The folder does not exist yet, and neither opening the store nor deleting from it may create
  // it.
  LocalSaveStore store(m_temp.Path() / "data");
  store.Delete("GLOBAL", "PlayerData");
  EXPECT_FALSE(std::filesystem::exists(m_temp / "data"));
}

TEST_F(LocalSaveStoreTest, AFileIsReadOnceAndLaterSavesRewriteItFromMemory) {
  WriteBytes(m_temp / "GLOBAL.json", R"({"A": 1})");
  LocalSaveStore store(m_temp.Path());
  // This first Load brings the file into memory; the rest of the test depends on it having
  // happened before the file is changed.
  ASSERT_EQ(store.Load("GLOBAL", "A"), json(1));

  // Changed behind the store's back: the store neither rereads it nor treats it as bad.
  WriteBytes(m_temp / "GLOBAL.json", "not json");
  EXPECT_EQ(store.Load("GLOBAL", "A"), json(1));
  // Writes the remembered A together with B. A reread would have found text that is not JSON and
  // moved the file aside, leaving a second entry in the folder.
  store.Save("GLOBAL", "B", 2);

  EXPECT_EQ(json::parse(ReadBytes(m_temp / "GLOBAL.json")), json({{"A", 1}, {"B", 2}}));
  EXPECT_EQ(Entries(m_temp.Path()), std::set<std::string>{"GLOBAL.json"});
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalSaveStoreTest, AnAtomicSaveLeavesNoTemporaryFileBehind) {
  // Two levels of folder are missing, so the first Save has to create both.
  LocalSaveStore store(m_temp.Path() / "nested" / "data");
  for (int i = 0; i < 3; ++i) store.Save("GLOBAL", "PlayerData", {{"Level", i}});
  store.Save("Level1", "K", 1);

  EXPECT_EQ(Entries(m_temp.Path() / "nested" / "data"),
            (std::set<std::string>{"GLOBAL.json", "Level1.json"}));
}

using test_support::FileSizeLimit;

TEST_F(LocalSaveStoreTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
  LocalSaveStore store(m_temp.Path());
  store.Save("GLOBAL", "PlayerData", kRecord);
  // Taken before the limit applies, as the reference for the untouched file.
  const std::string before = ReadBytes(m_temp / "GLOBAL.json");

  {
    // The padding alone is 4096 bytes against a limit of 64, so the write cannot finish. The
    // enclosing braces lift the limit before the checks run.
    FileSizeLimit limit(64);
    ASSERT_TRUE(limit.Ok());
    store.Save("GLOBAL", "PlayerData", {{"Padding", std::string(4096, 'x')}});
  }

  EXPECT_EQ(ReadBytes(m_temp / "GLOBAL.json"), before);
  EXPECT_EQ(Entries(m_temp.Path()), std::set<std::string>{"GLOBAL.json"});
  // A new store sees the old record on disk, while the store that failed to write still returns
  // the new one from memory, as the last check shows.
  EXPECT_EQ(LocalSaveStore(m_temp.Path()).Load("GLOBAL", "PlayerData"), kRecord);
  ASSERT_EQ(m_log.Lines().size(), 1u);
  EXPECT_NE(m_log.Lines()[0].find("GLOBAL.json"), std::string::npos) << m_log.Lines()[0];
  // This run goes on with what it saved.
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), json({{"Padding", std::string(4096, 'x')}}));
}

TEST_F(LocalSaveStoreTest, AReadOnlyDirectoryKeepsTheOldFileReadable) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  LocalSaveStore store(m_temp.Path());
  store.Save("GLOBAL", "PlayerData", kRecord);
  // Without the write bit no file can be created or renamed in the folder, but read and execute
  // still let the existing one be opened.
  std::filesystem::permissions(
      m_temp.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

  store.Save("GLOBAL", "PlayerData", {{"Level", 99}});

  // Level 99 reached the first store's memory at most; a new store must still read the full old
  // record.
  EXPECT_EQ(LocalSaveStore(m_temp.Path()).Load("GLOBAL", "PlayerData"), kRecord);
  EXPECT_EQ(Entries(m_temp.Path()), std::set<std::string>{"GLOBAL.json"});
  EXPECT_EQ(m_log.Lines().size(), 1u);
}

TEST_F(LocalSaveStoreTest, AnUnusableDataDirectoryIsLoggedOnceAndSavesLiveInMemory) {
  WriteBytes(m_temp / "plain-file", "x");
  // The parent is a regular file, so this directory can neither exist nor be made, whatever the
  // user's rights.
  const std::filesystem::path dir = m_temp / "plain-file" / "data";
  LocalSaveStore store(dir);

  // The first of several operations that run into the unusable directory. All of them together may
  // produce one log line, which has to name the directory and mention memory.
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), std::nullopt);
  store.Save("GLOBAL", "PlayerData", kRecord);
  store.Save("GLOBAL", "Extra", 1);
  store.Save("Level1", "K", "v");
  // Delete works on the in-memory copy too: Extra disappears while PlayerData stays.
  store.Delete("GLOBAL", "Extra");

  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), kRecord);
  EXPECT_EQ(store.Load("GLOBAL", "Extra"), std::nullopt);
  EXPECT_EQ(store.Load("Level1", "K"), json("v"));
  ASSERT_EQ(m_log.Lines().size(), 1u);
  EXPECT_NE(m_log.Lines()[0].find(dir.string()), std::string::npos) << m_log.Lines()[0];
  EXPECT_NE(m_log.Lines()[0].find("memory"), std::string::npos) << m_log.Lines()[0];
}

TEST_F(LocalSaveStoreTest, ASaveThatFailsAsTheRunEndsSaysTheProgressIsLost) {
  LocalSaveStore store(m_temp.Path());
  store.Save("GLOBAL", "PlayerData", kRecord);
  EXPECT_EQ(store.UnwrittenSaves(), "");
  {
    FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Ok());
    store.Save("GLOBAL", "PlayerData", {{"Level", 8}});
    ASSERT_EQ(m_log.Lines().size(), 1u);
    EXPECT_NE(m_log.Lines()[0].find("kept in memory"), std::string::npos) << m_log.Lines()[0];
    EXPECT_NE(store.UnwrittenSaves().find("GLOBAL.json"), std::string::npos);

    store.SetRunEnding();
    store.Save("GLOBAL", "PlayerData", {{"Level", 9}});
    ASSERT_EQ(m_log.Lines().size(), 2u);
    EXPECT_NE(m_log.Lines()[1].find("GLOBAL.json"), std::string::npos) << m_log.Lines()[1];
    EXPECT_NE(m_log.Lines()[1].find("this run's progress was not saved"), std::string::npos);
    EXPECT_EQ(m_log.Lines()[1].find("memory"), std::string::npos) << m_log.Lines()[1];
  }
  EXPECT_EQ(ReadBytes(m_temp / "GLOBAL.json").find("\"Level\": 9"), std::string::npos);
  // A later save that reaches the disk leaves nothing unwritten.
  store.Save("GLOBAL", "PlayerData", {{"Level", 10}});
  EXPECT_EQ(store.UnwrittenSaves(), "");
  EXPECT_EQ(LocalSaveStore(m_temp.Path()).Load("GLOBAL", "PlayerData"), json({{"Level", 10}}));
}

TEST_F(LocalSaveStoreTest, AnEmptyDirectoryPathKeepsEverythingInMemoryQuietly) {
  // An empty path means there is no directory to use, which is a legitimate mode: unlike an
  // unusable directory, it logs nothing.
  LocalSaveStore store({});
  store.Save("GLOBAL", "PlayerData", kRecord);
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), kRecord);
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalSaveStoreTest, MovingToAnotherDirectoryForgetsWhatWasRead) {
  LocalSaveStore store(m_temp.Path() / "a");
  store.Save("GLOBAL", "K", 1);
  // The move drops the cached GLOBAL, so the next Load looks in b and finds nothing. With the old
  // cache it would return 1.
  store.SetDataDirectory(m_temp.Path() / "b");
  EXPECT_EQ(store.Load("GLOBAL", "K"), std::nullopt);
  store.Save("GLOBAL", "K", 2);
  // The file in a keeps its value of 1: the move neither carries it along nor rewrites it.
  EXPECT_EQ(json::parse(ReadBytes(m_temp / "a" / "GLOBAL.json")), json({{"K", 1}}));
  EXPECT_EQ(json::parse(ReadBytes(m_temp / "b" / "GLOBAL.json")), json({{"K", 2}}));
}

// One damaged file. The bytes are a std::string because a case may contain a zero byte, which
// would cut a C string short.
struct BadFile {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the object.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

class BadSaveFile : public LocalSaveStoreTest, public ::testing::WithParamInterface<BadFile> {};

// Follows one damaged file through its life: Load reports nothing and renames it to the stamped
// name with its bytes intact, then Save starts a new file under the original name. The one log
// line comes from the Load and must name both paths; the Save adds none.
TEST_P(BadSaveFile, LoadsAsMissingIsMovedAsideWithOneLineAndIsNotOverwritten) {
  const std::string bytes = GetParam().bytes;
  WriteBytes(m_temp / "GLOBAL.json", bytes);
  const std::string asideName = std::string("GLOBAL.json.corrupt-") + kStamp;

  LocalSaveStore store(m_temp.Path());
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), std::nullopt);

  // The aside file is the sole entry, so the original was renamed and not copied.
  EXPECT_EQ(Entries(m_temp.Path()), std::set<std::string>{asideName});
  EXPECT_EQ(ReadBytes(m_temp / asideName), bytes);
  ASSERT_EQ(m_log.Lines().size(), 1u);
  const std::string& line = m_log.Lines()[0];
  EXPECT_NE(line.find((m_temp / "GLOBAL.json").string()), std::string::npos) << line;
  EXPECT_NE(line.find(asideName), std::string::npos) << line;

  store.Save("GLOBAL", "PlayerData", kRecord);
  EXPECT_EQ(ReadBytes(m_temp / asideName), bytes);
  EXPECT_EQ(json::parse(ReadBytes(m_temp / "GLOBAL.json")), json({{"PlayerData", kRecord}}));
  EXPECT_EQ(m_log.Lines().size(), 1u);
}

// Some cases are less obvious than their names. BinaryGarbage passes its length of 7 because it
// starts with a zero byte. In NumberOverflow, 1e999 is valid JSON grammar but beyond the range of
// a double, about 1.8e308. NestedWithoutEnd has balanced brackets, so its 100000 levels of depth
// are what make it bad. The lambda turns each name into part of the test name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    LocalSaveStore, BadSaveFile,
    ::testing::Values(BadFile{"Unparseable", R"({"PlayerData": {"Music": tru)"},
                      BadFile{"Empty", ""}, BadFile{"WhitespaceOnly", " \n\t "},
                      BadFile{"TopLevelArray", R"([{"PlayerData": {}}])"},
                      BadFile{"TopLevelNumber", "42"}, BadFile{"TopLevelNull", "null"},
                      BadFile{"TopLevelString", R"("PlayerData")"},
                      BadFile{"TrailingGarbage", R"({"PlayerData": {}} x)"},
                      BadFile{"BinaryGarbage", std::string("\x00\xff\xfe\x7f\x80{\x01", 7)},
                      BadFile{"InvalidUtf8InAString", "{\"PlayerData\": \"\xff\xfe\"}"},
                      BadFile{"NumberOverflow", R"({"PlayerData": {"Money": 1e999}})"},
                      BadFile{"NestedWithoutEnd", "{\"PlayerData\": " + std::string(100000, '[') +
                                                      std::string(100000, ']') + "}"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(LocalSaveStoreTest, ADirectoryInPlaceOfTheFileIsMovedAsideToo) {
  // A folder with the save file's name cannot be read as a file, yet it must be moved under the
  // same stamped name to make room for the Save below.
  std::filesystem::create_directory(m_temp / "GLOBAL.json");
  LocalSaveStore store(m_temp.Path());

  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), std::nullopt);
  store.Save("GLOBAL", "PlayerData", kRecord);

  EXPECT_TRUE(
      std::filesystem::is_directory(m_temp / (std::string("GLOBAL.json.corrupt-") + kStamp)));
  EXPECT_EQ(json::parse(ReadBytes(m_temp / "GLOBAL.json")), json({{"PlayerData", kRecord}}));
  EXPECT_EQ(m_log.Lines().size(), 1u);
}

TEST_F(LocalSaveStoreTest, ATakenAsideNameGetsANumberAndKeepsBothCopies) {
  const std::string aside = std::string("GLOBAL.json.corrupt-") + kStamp;
  // The clock never moves in this test, so every aside name gets the same stamp and collides with
  // this file.
  WriteBytes(m_temp / aside, "earlier");
  WriteBytes(m_temp / "GLOBAL.json", "first");
  // Each round uses a new store, since one that had already read GLOBAL would not look at the file
  // again. The plain name is taken, so first goes to -2 and second to -3.
  EXPECT_EQ(LocalSaveStore(m_temp.Path()).Load("GLOBAL", "K"), std::nullopt);
  WriteBytes(m_temp / "GLOBAL.json", "second");
  EXPECT_EQ(LocalSaveStore(m_temp.Path()).Load("GLOBAL", "K"), std::nullopt);

  EXPECT_EQ(ReadBytes(m_temp / aside), "earlier");
  EXPECT_EQ(ReadBytes(m_temp / (aside + "-2")), "first");
  EXPECT_EQ(ReadBytes(m_temp / (aside + "-3")), "second");
  EXPECT_FALSE(std::filesystem::exists(m_temp / "GLOBAL.json"));
}

TEST_F(LocalSaveStoreTest, ABadFileThatCannotBeMovedAsideIsLeftAndNeverOverwritten) {
  // Every name the store would move it to is taken.
  const std::string aside = std::string("GLOBAL.json.corrupt-") + kStamp;
  WriteBytes(m_temp / aside, "");
  // Together with the plain name this occupies 1000 names, the suffixes running from -2 to -1000.
  for (int i = 2; i <= 1000; ++i) WriteBytes(m_temp / (aside + "-" + std::to_string(i)), "");
  WriteBytes(m_temp / "GLOBAL.json", "{broken");

  LocalSaveStore store(m_temp.Path());
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), std::nullopt);
  // The damaged file is still in place, so this record may live in memory but must not be written
  // over it.
  store.Save("GLOBAL", "PlayerData", kRecord);

  EXPECT_EQ(ReadBytes(m_temp / "GLOBAL.json"), "{broken");
  EXPECT_EQ(store.Load("GLOBAL", "PlayerData"), kRecord);
  // The failed move is reported by one line; the Save that stays in memory adds no other.
  ASSERT_EQ(m_log.Lines().size(), 1u);
  EXPECT_NE(m_log.Lines()[0].find("left untouched"), std::string::npos) << m_log.Lines()[0];
}

TEST_F(LocalSaveStoreTest, KeepCopyAsideCopiesTheFileAndSaysWhereWithoutLogging) {
  LocalSaveStore store(m_temp.Path());
  // A string for Money is still valid JSON, so the store keeps it like any other value and the
  // file is not damaged in its eyes.
  store.Save("GLOBAL", "PlayerData", {{"Money", "lots"}});
  const std::string bytes = ReadBytes(m_temp / "GLOBAL.json");
  const std::string aside = std::string("GLOBAL.json.corrupt-") + kStamp;

  std::string first;
  std::string second;
  // Unlike the handling of a damaged file, this copies and leaves the original in place. The
  // second call, at the same fixed time, must choose -2 and not replace the first copy.
  EXPECT_TRUE(store.KeepCopyAside("GLOBAL", first));
  EXPECT_TRUE(store.KeepCopyAside("GLOBAL", second));

  EXPECT_EQ(ReadBytes(m_temp / "GLOBAL.json"), bytes);
  EXPECT_EQ(ReadBytes(m_temp / aside), bytes);
  EXPECT_EQ(ReadBytes(m_temp / (aside + "-2")), bytes);
  // The original plus two copies, with no temporary left over.
  EXPECT_EQ(Entries(m_temp.Path()).size(), 3u);
  EXPECT_NE(first.find(aside), std::string::npos) << first;
  EXPECT_NE(second.find(aside + "-2"), std::string::npos) << second;
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalSaveStoreTest, KeepCopyAsideThatCannotCopySaysWhyAndCreatesNothing) {
  const std::string aside = std::string("GLOBAL.json.corrupt-") + kStamp;
  // The two flags set up the folder; outcome is a fragment that must appear in the returned text,
  // so the rest of the wording may change.
  struct Case {
    const char* name;
    bool fileThere;
    bool namesTaken;
    const char* outcome;
  };
  const Case cases[] = {
      {"no file", false, false, "there is no file"},
      {"every copy name taken", true, true, "could not keep a copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the 1000 taken names of one from affecting another.
    test::TempDir temp;
    if (c.fileThere) WriteBytes(temp / "GLOBAL.json", R"({"Money": "lots"})");
    if (c.namesTaken) {
      WriteBytes(temp / aside, "");
      for (int i = 2; i <= 1000; ++i) WriteBytes(temp / (aside + "-" + std::to_string(i)), "");
    }
    // Taken before the store is opened, so a file created by the constructor would show up as
    // well.
    const std::set<std::string> before = Entries(temp.Path());
    LocalSaveStore store(temp.Path());
    std::string outcome;
    EXPECT_FALSE(store.KeepCopyAside("GLOBAL", outcome));
    EXPECT_NE(outcome.find(c.outcome), std::string::npos) << outcome;
    EXPECT_EQ(Entries(temp.Path()), before);
  }
  std::string outcome;
  // With no directory at all there is a third wording. None of the three failures logs; the caller
  // learns of them through the return value and outcome.
  EXPECT_FALSE(LocalSaveStore({}).KeepCopyAside("GLOBAL", outcome));
  EXPECT_NE(outcome.find("no copy kept"), std::string::npos) << outcome;
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalSaveStoreTest, OpeningADirectoryRemovesOnlyTheStoresOwnLeftoverTemporaries) {
  // All follow one pattern: a dot, a file name the store can write, .tmp- and six letters or
  // digits. The last one belongs to an aside copy, so those names count too.
  const std::set<std::string> leftovers = {
      ".GLOBAL.json.tmp-a1B2c3",
      ".Level_01.json.tmp-ZZZZZZ",
      ".GLOBAL.json.corrupt-20260101T000000Z.tmp-000000",
  };
  // Each dotted name here breaks one part of that pattern, which shows that all parts are checked
  // before anything is deleted.
  const std::set<std::string> kept = {
      "GLOBAL.json",
      "notes.txt",
      ".GLOBAL.json.tmp-abc",       // not six letters
      ".GLOBAL.json.tmp-abc!ef",    // not what the temporary maker writes
      ".other.txt.tmp-a1B2c3",      // another program's file
      ".bad name.json.tmp-a1B2c3",  // not a name the store writes
      "GLOBAL.json.tmp-a1B2c3",     // no leading dot
  };
  for (const std::string& name : leftovers) WriteBytes(m_temp / name, "half");
  for (const std::string& name : kept) WriteBytes(m_temp / name, "{}");
  // The name fits the pattern, but it is a folder, and folders are kept.
  std::filesystem::create_directory(m_temp / ".Dir.json.tmp-a1B2c3");

  std::set<std::string> expected = kept;
  expected.insert(".Dir.json.tmp-a1B2c3");
  // Opening the store is enough to trigger the removal; no Load or Save is needed.
  LocalSaveStore store(m_temp.Path());
  EXPECT_EQ(Entries(m_temp.Path()), expected);

  // Created after the comparison above, where it would have been an extra entry.
  std::filesystem::create_directory(m_temp / "moved");
  for (const std::string& name : leftovers) WriteBytes(m_temp / "moved" / name, "half");
  // Changing the directory clears leftovers in the new one just as the constructor does.
  store.SetDataDirectory(m_temp / "moved");
  EXPECT_TRUE(Entries(m_temp / "moved").empty());
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST(LocalSaveStoreNames, AcceptsPlainNamesAndRefusesAnyThatCouldLeaveTheDirectory) {
  for (const char* name : {"GLOBAL", "Level_01", "scene-2.v3", "a", "A.b-C_d"}) {
    EXPECT_TRUE(LocalSaveStore::IsValidFileName(name)) << name;
  }
  // Held as std::string so that the name with a zero byte keeps its full length of 8; as a C
  // string it would shrink to nul, a plain name. The list also covers separators of both kinds,
  // leading and doubled dots, non-ASCII text and a name of 129 characters.
  const std::string refused[] = {"",
                                 ".",
                                 "..",
                                 "../escape",
                                 "a/b",
                                 "/abs",
                                 ".hidden",
                                 "x..y",
                                 "sub\\x",
                                 "with space",
                                 "é",
                                 std::string("nul\0byte", 8),
                                 std::string(129, 'a'),
                                 "tab\t",
                                 "colon:x"};
  for (const std::string& name : refused) {
    EXPECT_FALSE(LocalSaveStore::IsValidFileName(name)) << name;
  }
}

TEST_F(LocalSaveStoreTest, ARefusedNameTouchesNoFileAndLogsEachTime) {
  const std::filesystem::path dir = m_temp / "data";
  LocalSaveStore store(dir);
  // Lies where ../escape plus .json would lead from the data folder, so a name that slipped
  // through would return outside or change this file.
  WriteBytes(m_temp / "escape.json", R"({"K": "outside"})");

  for (const char* name : {"../escape", "/tmp/abs", ".hidden", "a/b"}) {
    SCOPED_TRACE(name);
    // Cleared per name so that the count of 4 below stands for Load, Save, Delete and
    // KeepCopyAside. Refusals are logged each time, unlike an unusable directory.
    m_log.Clear();
    EXPECT_EQ(store.Load(name, "K"), std::nullopt);
    store.Save(name, "K", 1);
    store.Delete(name, "K");
    std::string outcome;
    EXPECT_FALSE(store.KeepCopyAside(name, outcome));
    EXPECT_EQ(m_log.Lines().size(), 4u);
  }

  // Even the refused Save must not have created the data folder.
  EXPECT_FALSE(std::filesystem::exists(dir));
  EXPECT_EQ(Entries(m_temp.Path()), std::set<std::string>{"escape.json"});
  EXPECT_EQ(ReadBytes(m_temp / "escape.json"), R"({"K": "outside"})");
}

}  // namespace
}  // namespace engine
