/*
 * Turns each analytics event into one line of JSON text and appends it to a log in the data
 * directory. The event methods build only the fields of their kind; Append adds the time and the
 * braces, then opens, writes and closes the file for that one event, so no descriptor is held
 * between events. Without a data directory nothing is written.
 */
#include "engine/services/local_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Returns `text` as a JSON string with its quotes. Invalid UTF-8 is replaced, because a strict
// dump would throw on it.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Milliseconds are plenty for ordering events; the rounding keeps the printed number short.
std::string TimeField() {
  const double seconds = CurrentWallClock().SecondsSinceEpoch();
  // 12.34567 becomes 12.346; a reading that is not finite becomes 0, since JSON has no number for
  // it.
  const double rounded = std::isfinite(seconds) ? std::round(seconds * 1000.0) / 1000.0 : 0.0;
  return "\"time\": " + nlohmann::json(rounded).dump();
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}

void LocalAnalytics::Initialize() {
  m_initialized = true;
}

void LocalAnalytics::DesignEvent(const std::string& id) {
  Append("\"kind\": \"design\", \"id\": " + Quoted(id));
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& p1,
                                      const std::string& p2) {
  Append(std::string("\"kind\": \"progression\", \"status\": \"") + ProgressionStatusName(status) +
         "\", \"p1\": " + Quoted(p1) + ", \"p2\": " + Quoted(p2));
}

void LocalAnalytics::SetDataDirectory(std::filesystem::path dataDir) {
  m_dataDir = std::move(dataDir);
  // A failure in the new directory gets a warning of its own.
  m_failureLogged = false;
}

std::filesystem::path LocalAnalytics::LogPath() const {
  return m_dataDir.empty() ? std::filesystem::path() : m_dataDir / "analytics.jsonl";
}

void LocalAnalytics::Append(const std::string& fields) {
  if (m_dataDir.empty()) return;
  const std::string line = "{" + TimeField() + ", " + fields + "}\n";
  const std::filesystem::path path = LogPath();

  std::string problem;
  std::error_code ec;
  // A directory that already exists is no error here, so this can run for every event.
  std::filesystem::create_directories(m_dataDir, ec);
  // One write on an O_APPEND descriptor keeps a line whole even beside another writer.
  const int fd = ec ? -1 : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (ec) {
    problem = ec.message();
  } else if (fd < 0) {
    problem = std::strerror(errno);
  } else {
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written < 0) {
      problem = std::strerror(errno);
    } else if (static_cast<size_t>(written) != line.size()) {
      problem = "short write";
    }
    ::close(fd);
  }
  // Only the warning is held back after the first failure; later events still try to write.
  if (!problem.empty() && !m_failureLogged) {
    m_failureLogged = true;
    Log::Warning("analytics: cannot write " + path.string() + " (" + problem +
                 "); events are dropped for this run");
  }
}

}  // namespace engine
