/*
 * Lets callers report game events through an abstract class without depending on where the events
 * go; the status of a progression event also has a fixed text form for records.
 */
#pragma once

#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "Start", "Complete" or "Fail".
constexpr const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only when the value is none of the three enumerators, for example after a cast.
  return "Unknown";
}

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  // A design event with one identifier ("GameStartLevel:0").
  virtual void DesignEvent(const std::string& id) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& p1,
                                const std::string& p2) = 0;
};

}  // namespace engine
