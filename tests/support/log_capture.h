/*
 * Records log lines for a test through a listener that lives as long as the object. The
 * constructor silences stderr and registers the listener, the destructor undoes both, and a line's
 * text and level share one index in two parallel vectors.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace engine {

// Collects every log line written while it lives, with stderr silenced.
class LogCapture {
 public:
  LogCapture() {
    Log::SetStderrEnabled(false);
    m_id = Log::AddListener([this](LogLevel level, std::string_view line) {
      m_lines.emplace_back(line);
      m_levels.push_back(level);
    });
  }
  ~LogCapture() {
    Log::RemoveListener(m_id);
    Log::SetStderrEnabled(true);
  }
  // The listener holds this, so a copy would record nothing new and would remove the original's
  // listener when destroyed.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return m_lines; }
  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> matching;
    for (size_t i = 0; i < m_lines.size(); ++i) {
      if (m_levels[i] == level) matching.push_back(m_lines[i]);
    }
    return matching;
  }
  size_t CountContaining(std::string_view text) const {
    size_t count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one, and an empty text
    // matches every line.
    for (const std::string& line : m_lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  void Clear() {
    m_lines.clear();
    m_levels.clear();
  }

 private:
  int m_id = 0;
  std::vector<std::string> m_lines;
  std::vector<LogLevel> m_levels;
};

}  // namespace engine
