#include "game/screens/screens_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/engine_content_types.h"
#include "engine/services/services.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_types.h"
#include "game/level/game_manager.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"

namespace {

void AddShippedContent(engine::MemorySource& files, const std::string& without) {
  const std::filesystem::path root = SAWRUN_CONTENT_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string path = entry.path().lexically_relative(root).generic_string();
    if (!entry.is_regular_file() || path == without) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    files.Add(path, std::move(bytes));
  }
}

}  // namespace

std::vector<std::string>& RecordingScreen::Steps() {
  static std::vector<std::string> steps;
  return steps;
}

void RecordingScreen::Hide() {
  UIManager::HideUI(screenName);
  BaseUI::Hide();
}

std::string ScreenTemplate(const std::string& name, const std::string& rootType) {
  return R"({"name": ")" + name + R"(", "layer": "UI", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#336699"},
    {"type": ")" +
         rootType + R"(", "screenName": ")" + name + R"("}]})";
}

ScreensContentTest::ScreensContentTest() {
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  registry.AddComponentType<RecordingScreen, BaseUI>("RecordingScreen")
      .Field("screenName", &RecordingScreen::screenName);
  ResetContent();
  RecordingScreen::Steps().clear();
  // The open-screen list lives for the process; earlier tests' screens went with their world.
  for (const char* name : UIDict::All) UIManager::HideUI(name);
  engine::Services::SetSaveStore(&saves);
  ProxyManager::ResetForTests();
  ProxyManager::InitGlobalProxy();
}

void ScreensContentTest::ResetContent(const std::string& without) {
  auto source = std::make_unique<engine::MemorySource>();
  files = source.get();
  AddShippedContent(*files, without);
  for (const char* name : {"UIParkour", "UISelectSaw", "UIWin", "UIPinBall"}) {
    files->Add(std::string("templates/") + name + ".json", ScreenTemplate(name, "RecordingScreen"));
  }
  store.reset();
  store = std::make_unique<engine::AssetStore>(std::move(source), registry);
}

ScreensContentTest::~ScreensContentTest() {
  ProxyManager::ResetForTests();
  engine::Services::SetSaveStore(nullptr);
}

ScreensTest::ScreensTest() {
  EXPECT_TRUE(store->LoadProject());
  store->InstallSceneSource();
  EXPECT_TRUE(runtime.Boot("Main"));
  // The screen manager on its own: the game manager builds no level here.
  if (GameManager* manager = GameManager::Instance()) manager->m_ParkourLevelConfig.reset();
  runtime.Frame();
  EXPECT_NE(UIManager::Instance(), nullptr);
  log.Clear();
}

void ScreensTest::Run(double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
}
