#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/analytics.h"
#include "game/screens/screens_fixture.h"

// Every screen-related signal it hears, as "Signal:value", in order.
class SignalLog : public engine::Switchable {
 public:
  std::vector<std::string> heard;

  void OnEnabled() override;
  void OnDisabled() override;
  int Count(const std::string& entry) const;

 private:
  void Pause(bool value) { heard.push_back(std::string("Pause:") + (value ? "1" : "0")); }
  void WinEffect(bool value) { heard.push_back(std::string("WinEffect:") + (value ? "1" : "0")); }
  void Music(bool value) { heard.push_back(std::string("Music:") + (value ? "1" : "0")); }
  void Sound(bool value) { heard.push_back(std::string("Sound:") + (value ? "1" : "0")); }
  void Vibrate(bool value) { heard.push_back(std::string("Vibrate:") + (value ? "1" : "0")); }
};

struct RecordingAnalytics : engine::Analytics {
  std::vector<std::string> design;
  void Initialize() override {}
  void DesignEvent(const std::string& id) override { design.push_back(id); }
  void ProgressionEvent(engine::ProgressionStatus, const std::string&,
                        const std::string&) override {}
};

// The shipped main scene with the shipped screens, a surviving signal log and recorded
// analytics.
class EndScreensTest : public ScreensTest {
 protected:
  explicit EndScreensTest(bool buildsLevel = false,
                          std::optional<int32_t> startLevel = std::nullopt);
  ~EndScreensTest() override;

  // The open screen `name` as its class; nullptr when it is not open.
  template <class T>
  T* Open(const std::string& name) {
    const auto found = UIManager::UIList().find(name);
    return found == UIManager::UIList().end() ? nullptr : dynamic_cast<T*>(found->second.Get());
  }

  SignalLog* signals = nullptr;
  RecordingAnalytics analytics;
};
