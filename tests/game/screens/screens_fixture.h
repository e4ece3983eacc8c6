#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_source.h"
#include "engine/runtime/runtime.h"
#include "game/core/memory_save_store.h"
#include "game/screens/base_ui.h"
#include "support/log_capture.h"

// A screen that writes every step it goes through into one shared list, as "NAME:Step".
class RecordingScreen : public BaseUI {
 public:
  std::string screenName;  // authored: the screen name it closes under
  int state = 0;           // changed by tests to see an instance keep it

  static std::vector<std::string>& Steps();

  void AwakeLogic() override { Record("AwakeLogic"); }
  void OnEnableLogic() override { Record("OnEnableLogic"); }
  void OnDisableLogic() override { Record("OnDisableLogic"); }
  void Show() override { Record("Show"); }
  void Hide() override;

 private:
  void Record(const char* step) { Steps().push_back(screenName + ":" + step); }
};

// The screen class the content check expects on the root of "UIWin" once one is registered.
class WinScreen : public RecordingScreen {};

// The JSON of a screen template NAME whose root carries `rootType` (with an image to draw).
std::string ScreenTemplate(const std::string& name, const std::string& rootType);

// The shipped content, copied into memory so that tests can add and replace files, with
// recording screen templates for UIParkour, UISelectSaw and UIWin (the shipped UIPinBall stays);
// a registry with the engine's and game's types and the recording screens; a fresh player
// record in a store in memory.
class ScreensContentTest : public ::testing::Test {
 protected:
  ScreensContentTest();
  ~ScreensContentTest() override;

  // A new store over fresh files as above, leaving out the content file `without`.
  void ResetContent(const std::string& without = "");

  // Registered before the store reads anything; tests that need more types add them here.
  engine::ComponentRegistry registry;
  engine::MemorySource* files = nullptr;
  std::unique_ptr<engine::AssetStore> store;
  MemorySaveStore saves;
  engine::LogCapture log;
};

// The shipped main scene running: the screen manager is placed and has had its first frame.
class ScreensTest : public ScreensContentTest {
 protected:
  ScreensTest();

  // Frames of 1/60 s for `seconds` of game time.
  void Run(double seconds);

  engine::Runtime runtime;
};
