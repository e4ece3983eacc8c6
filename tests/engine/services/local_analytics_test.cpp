/*
 * Drives LocalAnalytics against a temporary directory and checks the bytes it appends to
 * analytics.jsonl. The fixture fixes the wall clock, which supplies the time field, and captures
 * the log, which shows whether trouble was reported. Some tests compare raw text to pin the key
 * order and spacing, while the escaping test parses each line back as JSON.
 */
#include "engine/services/local_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "service_test_support.h"

namespace engine {
namespace {

using nlohmann::json;

// Splits on newlines and drops them, so a missing final newline would go unnoticed here; the
// exact-shape test compares raw bytes for that.
std::vector<std::string> LinesOf(const std::filesystem::path& path) {
  std::istringstream in(test::ReadBytes(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LocalAnalyticsTest : public ::testing::Test {
 protected:
  test::TempDir m_temp;
  engine::LogCapture m_log;
  // The quarter second has an exact binary form, so the printed time can be compared as text.
  test::FixedWallClock m_clock{1797997709.25};
};

TEST_F(LocalAnalyticsTest, ADesignEventIsOneLineOfExactShape) {
  LocalAnalytics analytics(m_temp.Path());
  analytics.Initialize();
  analytics.DesignEvent("GameStartLevel:0");

  EXPECT_EQ(test::ReadBytes(m_temp / "analytics.jsonl"),
            "{\"time\": 1797997709.25, \"kind\": \"design\", \"id\": \"GameStartLevel:0\"}\n");
}

TEST_F(LocalAnalyticsTest, AProgressionEventNamesItsStatusAndBothParts) {
  LocalAnalytics analytics(m_temp.Path());
  analytics.Initialize();
  analytics.ProgressionEvent(ProgressionStatus::Complete, "World1", "Level3");
  // An empty part is still written as an empty string, so the line keeps the same keys.
  analytics.ProgressionEvent(ProgressionStatus::Start, "a", "");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "", "b");

  const std::vector<std::string> expected = {
      R"({"time": 1797997709.25, "kind": "progression", "status": "Complete", "p1": "World1", "p2": "Level3"})",
      R"({"time": 1797997709.25, "kind": "progression", "status": "Start", "p1": "a", "p2": ""})",
      R"({"time": 1797997709.25, "kind": "progression", "status": "Fail", "p1": "", "p2": "b"})"};
  EXPECT_EQ(LinesOf(m_temp / "analytics.jsonl"), expected);
}

TEST_F(LocalAnalyticsTest, EventsAreAppendedInOrderAcrossClientsAndBeforeInitialize) {
  {
    LocalAnalytics first(m_temp.Path());
    // No Initialize call comes before this event, yet it must be the first line in the file.
    first.DesignEvent("Early");
    EXPECT_FALSE(first.IsInitialized());
  }
  LocalAnalytics second(m_temp.Path());
  second.Initialize();
  m_clock.Set(1797997710.0);
  // The newline inside the id has to be escaped in the file; written raw, it would split the
  // record and the line count below would be 3.
  second.DesignEvent("quote\" back\\slash\nnewline");

  const std::vector<std::string> lines = LinesOf(m_temp / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::parse(lines[0])["id"], "Early");
  const json last = json::parse(lines[1]);
  EXPECT_EQ(last["id"], "quote\" back\\slash\nnewline");
  EXPECT_EQ(last["time"].get<double>(), 1797997710.0);
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(LocalAnalyticsTest, AnUnwritableLogIsReportedOnceAndEventsAreDropped) {
  // A regular file stands where a parent folder is needed, so the data directory cannot be
  // created, even by root.
  test::WriteBytes(m_temp / "plain-file", "x");
  LocalAnalytics analytics(m_temp / "plain-file" / "data");
  analytics.Initialize();
  analytics.DesignEvent("One");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "a", "b");

  // Initialize and two events all meet the same obstacle but share one log line.
  ASSERT_EQ(m_log.Lines().size(), 1u);
  EXPECT_NE(m_log.Lines()[0].find("analytics.jsonl"), std::string::npos) << m_log.Lines()[0];
}

TEST_F(LocalAnalyticsTest, AnEmptyDirectoryWritesNothing) {
  LocalAnalytics analytics({});
  analytics.DesignEvent("One");
  EXPECT_TRUE(analytics.LogPath().empty());
  EXPECT_TRUE(test::Entries(m_temp.Path()).empty());
  EXPECT_TRUE(m_log.Lines().empty());
}

}  // namespace
}  // namespace engine
