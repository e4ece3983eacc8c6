#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_source.h"
#include "engine/runtime/runtime.h"
#include "game/core/memory_save_store.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_win.h"
#include "support/log_capture.h"

// What a recording screen keeps: every step it goes through goes into one shared list, as
// "NAME:Step".
class Recorder {
 public:
  std::string screenName;  // authored: the screen name it closes under
  int state = 0;           // changed by tests to see an instance keep it

  static std::vector<std::string>& Steps();

 protected:
  void Record(const char* step) { Steps().push_back(screenName + ":" + step); }
};

// A screen that only records its steps.
class RecordingScreen : public BaseUI, public Recorder {
 public:
  void AwakeLogic() override { Record("AwakeLogic"); }
  void OnEnableLogic() override { Record("OnEnableLogic"); }
  void OnDisableLogic() override { Record("OnDisableLogic"); }
  void Show() override { Record("Show"); }
  void Hide() override;
};

// A game screen that also records its steps: for the names whose template root must carry the
// screen's own class.
template <class Screen>
class Recording : public Screen, public Recorder {
 public:
  void AwakeLogic() override {
    Record("AwakeLogic");
    Screen::AwakeLogic();
  }
  void OnEnableLogic() override {
    Record("OnEnableLogic");
    Screen::OnEnableLogic();
  }
  void OnDisableLogic() override {
    Record("OnDisableLogic");
    Screen::OnDisableLogic();
  }
  void Show() override {
    Record("Show");
    Screen::Show();
  }
};

// The recorder of an open screen made by the fixture's templates.
inline Recorder& RecorderOf(BaseUI* screen) {
  return *dynamic_cast<Recorder*>(screen);
}

// The win screen's class with nothing but the recording steps: the manager's own tests open
// it without its count-up and its analytics event.
class RecordingWin : public UIWin, public Recorder {
 public:
  void AwakeLogic() override { Record("AwakeLogic"); }
  void OnEnableLogic() override { Record("OnEnableLogic"); }
  void OnDisableLogic() override { Record("OnDisableLogic"); }
  void Show() override { Record("Show"); }
  void Hide() override {
    UIManager::HideUI(screenName);
    BaseUI::Hide();
  }
};

// The JSON of a screen template NAME whose root carries `rootType` (with an image to draw).
std::string ScreenTemplate(const std::string& name, const std::string& rootType);

// The shipped content, copied into memory so that tests can add and replace files, with
// recording screen templates for UIParkour, UISelectSaw, UIWin and UIPinBall and none for the
// others;
// a registry with the engine's and game's types and the recording screens; a fresh player
// record in a store in memory. With `shippedScreens` the shipped screen templates stay.
class ScreensContentTest : public ::testing::Test {
 protected:
  explicit ScreensContentTest(bool shippedScreens = false);

  // A new store over fresh files as above, leaving out the content file `without`.
  void ResetContent(const std::string& without = "");

  // Registered before the store reads anything; tests that need more types add them here.
  engine::ComponentRegistry registry;
  engine::MemorySource* files = nullptr;
  std::unique_ptr<engine::AssetStore> store;
  MemorySaveStore saves;
  engine::LogCapture log;
  engine::Runtime runtime;  // ends before the stores it uses

 private:
  bool m_shippedScreens = false;
};

// The shipped main scene running: the screen manager is placed and has had its first frame.
class ScreensTest : public ScreensContentTest {
 protected:
  // `buildsLevel`: the main scene's game manager builds its level, as in play; `startLevel`:
  // the level chosen before start-up, as `--level` chooses it.
  explicit ScreensTest(bool shippedScreens = false, bool buildsLevel = false,
                       std::optional<int32_t> startLevel = std::nullopt);

  // Frames of 1/60 s for `seconds` of game time.
  void Run(double seconds);
};
