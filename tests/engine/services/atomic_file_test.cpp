#include "engine/services/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "service_test_support.h"

namespace engine {
namespace {

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesOnlyIt) {
  test::TempDir temp;
  // The old content is the longer one, so a write that did not shorten the file would leave a
  // tail.
  test::WriteBytes(temp / "f.json", "a much longer old content");
  std::string error;

  ASSERT_TRUE(WriteFileAtomically(temp / "f.json", "new", error)) << error;

  EXPECT_EQ(test::ReadBytes(temp / "f.json"), "new");
  EXPECT_EQ(test::Entries(temp.Path()), std::set<std::string>{"f.json"});
}

TEST(AtomicFile, FailsWithAReasonWhenTheFolderIsMissing) {
  test::TempDir temp;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(temp / "missing" / "f.json", "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(test::Entries(temp.Path()).empty());
}

TEST(AtomicFile, RefusesAPathThatNoFileCanReplaceBeforeMakingAnything) {
  test::TempDir temp;
  std::filesystem::create_directories(temp / "folder");
  ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    const char* says;
  };
  const Case cases[] = {{temp / "folder", "it is a folder"},
                        {temp / "fifo", "it is not a regular file"},
                        {"/dev/null", "it is not a regular file"},
                        {temp / "missing" / "f.txt", "no folder "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    AtomicFile file;
    std::string error;
    EXPECT_FALSE(file.Open(c.path, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  EXPECT_EQ(test::Entries(temp.Path()), (std::set<std::string>{"fifo", "folder"}));
}

TEST(AtomicFile, WrittenInPiecesItReplacesTheFileOnlyAtCommit) {
  test::TempDir temp;
  test::WriteBytes(temp / "f.txt", "old");
  {
    AtomicFile dropped;
    std::string error;
    ASSERT_TRUE(dropped.Open(temp / "f.txt", error)) << error;
    dropped.Write("never ");
    dropped.Write("committed");
  }
  EXPECT_EQ(test::ReadBytes(temp / "f.txt"), "old");
  EXPECT_EQ(test::Entries(temp.Path()), std::set<std::string>{"f.txt"});

  AtomicFile file;
  std::string error;
  ASSERT_TRUE(file.Open(temp / "f.txt", error)) << error;
  file.Write("one ");
  file.Write("two");
  EXPECT_EQ(test::ReadBytes(temp / "f.txt"), "old");
  ASSERT_TRUE(file.Commit(error)) << error;
  EXPECT_EQ(test::ReadBytes(temp / "f.txt"), "one two");
  EXPECT_EQ(test::Entries(temp.Path()), std::set<std::string>{"f.txt"});
}

}  // namespace
}  // namespace engine
