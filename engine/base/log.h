#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Debug log: every line goes to stderr and, once a file is opened, to the log file too.
namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Appends every later line to `path`; false (and a line on stderr) if it cannot be opened.
bool OpenFile(const std::string& path);
void CloseFile();
// Silences stderr (tests that expect warnings keep their output readable).
void SetStderrEnabled(bool enabled);

using Listener = std::function<void(LogLevel, std::string_view)>;
// Also hands every line to `listener` until the returned id is removed.
int AddListener(Listener listener);
void RemoveListener(int id);
}  // namespace Log

}  // namespace engine
