/*
 * Sends each line to stderr, then to an optional file, then to the listeners. All functions share
 * one State, so output settings and listeners apply to the whole program. Info, Warning and Error
 * only choose the level and pass through Write.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace engine::Log {
namespace {

struct State {
  std::ofstream file;
  bool toStderr = true;
  int nextListenerId = 1;
  std::vector<std::pair<int, Listener>> listeners;
};

// Built on first use, so logging also works from static initialisers in other source files.
State& state() {
  static State s;
  return s;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Write(LogLevel level, std::string_view line) {
  State& s = state();
  if (s.toStderr) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  }
  if (s.file.is_open()) {
    s.file << Prefix(level) << line << '\n';
    // Flushed per line so that lines already logged are not lost in the stream's buffer if the
    // program crashes.
    s.file.flush();
  }
  // A listener may remove itself while it runs: walk a copy.
  const auto listeners = s.listeners;
  // Because of the copy, a listener removed during the walk may still get this line, and one added
  // during it does not.
  for (const auto& [id, listener] : listeners) listener(level, line);
}

void Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
  Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

bool OpenFile(const std::string& path) {
  State& s = state();
  // Opening a stream that is already open fails, so closing first lets a second call switch files.
  // Append mode keeps what the file already holds.
  s.file.close();
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    // Printed directly, so it appears even when stderr output is switched off.
    std::fprintf(stderr, "warning: cannot open log file %s\n", path.c_str());
    return false;
  }
  return true;
}

void CloseFile() {
  state().file.close();
}

void SetStderrEnabled(bool enabled) {
  state().toStderr = enabled;
}

int AddListener(Listener listener) {
  State& s = state();
  // Ids count up and are not handed out again, so an old id cannot remove a newer listener.
  const int id = s.nextListenerId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void RemoveListener(int id) {
  auto& listeners = state().listeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::Log
