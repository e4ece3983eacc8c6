/*
 * Checks that WriteFileAtomically replaces a file's content and leaves no second file beside it,
 * and that a missing folder gives false plus an error text.
 */
#include "engine/services/atomic_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
