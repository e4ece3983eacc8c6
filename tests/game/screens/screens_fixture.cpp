#include "game/screens/screens_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/sandbox/ui_pin_ball.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_parkour.h"
#include "game/screens/ui_select_saw.h"
#include "game/screens/ui_win.h"
#include "game/setup/game_setup.h"

namespace {

// `without` and every path in `alsoWithout` are left out.
void AddShippedContent(engine::MemorySource& files, const std::string& without,
                       const std::vector<std::string>& alsoWithout) {
  const std::filesystem::path root = SAWRUN_CONTENT_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The generic form uses forward slashes on every platform, so it matches paths such as
    // templates/UIWin.json.
    const std::string path = entry.path().lexically_relative(root).generic_string();
    if (!entry.is_regular_file() || path == without) continue;
    if (std::find(alsoWithout.begin(), alsoWithout.end(), path) != alsoWithout.end()) continue;
    // Binary mode keeps the bytes as they are; text mode would change line ends on some platforms.
    std::ifstream in(entry.path(), std::ios::binary);
    // Without the extra parentheses this would declare a function instead of a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    files.Add(path, std::move(bytes));
  }
}

}  // namespace

// One list for the whole process, made on first use, so steps of different screen classes keep
// their common order. It outlives a test, which is why the fixture clears it.
std::vector<std::string>& Recorder::Steps() {
  static std::vector<std::string> steps;
  return steps;
}

void RecordingScreen::Hide() {
  // Takes the name off the open list before the screen itself goes; screenName must therefore be
  // the name it was opened under.
  UIManager::HideUI(screenName);
  BaseUI::Hide();
}

std::string ScreenTemplate(const std::string& name, const std::string& rootType) {
  return R"({"name": ")" + name + R"(", "layer": "UI", "components": [
    {"type": "UiBox", "anchorLowerLeft": [0, 0], "anchorUpperRight": [1, 1], "sizeBeyondAnchors": [0, 0]},
    {"type": "Image", "color": "#336699"},
    {"type": ")" +
         rootType + R"(", "screenName": ")" + name + R"("}]})";
}

ScreensContentTest::ScreensContentTest(bool shippedScreens) : m_shippedScreens(shippedScreens) {
  engine::RegisterEngineContentTypes(registry);
  RegisterGameContentTypes(registry);
  // screenName belongs to Recorder, not to the game's screen classes, so each recording type lists
  // the field itself.
  registry.AddComponentType<RecordingScreen, BaseUI>("RecordingScreen")
      .Field("screenName", &RecordingScreen::screenName);
  registry.AddComponentType<Recording<UIParkour>, UIParkour>("RecordingHud")
      .Field("screenName", &Recording<UIParkour>::screenName);
  registry.AddComponentType<Recording<UISelectSaw>, UISelectSaw>("RecordingShop")
      .Field("screenName", &Recording<UISelectSaw>::screenName);
  registry.AddComponentType<RecordingWin, UIWin>("RecordingUIWin")
      .Field("screenName", &RecordingWin::screenName);
  registry.AddComponentType<Recording<UIPinBall>, UIPinBall>("RecordingPinBall")
      .Field("screenName", &Recording<UIPinBall>::screenName);
  ResetContent();
  RecordingScreen::Steps().clear();
  // The store in memory has to be in place before the proxies are set up, so that they start from
  // a fresh record.
  engine::Services::SetSaveStore(&saves);
  ProxyManager::InitGlobalProxy();
}

void ScreensContentTest::ResetContent(const std::string& without) {
  auto source = std::make_unique<engine::MemorySource>();
  // Moving the unique_ptr into the store below leaves the source at the same address, so this
  // pointer stays good until the store is replaced.
  files = source.get();
  // The recording set has no template for the other screens.
  std::vector<std::string> unshipped;
  if (!m_shippedScreens) {
    unshipped = {"templates/UILose.json", "templates/UISetting.json"};
  }
  AddShippedContent(*files, without, unshipped);
  // A screen the game has a class for records through that class, so that the content check
  // finds it on the root.
  const std::pair<const char*, const char*> recorded[] = {{"UIParkour", "RecordingHud"},
                                                          {"UISelectSaw", "RecordingShop"},
                                                          {"UIWin", "RecordingUIWin"},
                                                          {"UIPinBall", "RecordingPinBall"}};
  for (const auto& [name, type] : recorded) {
    if (m_shippedScreens) break;
    // Added after the shipped content, so it takes the place of a shipped template with the same
    // path.
    files->Add(std::string("templates/") + name + ".json", ScreenTemplate(name, type));
  }
  // Releases the old store first; assigning alone would build the new one while the old still
  // exists.
  store.reset();
  store = std::make_unique<engine::AssetStore>(std::move(source), registry);
}

ScreensTest::ScreensTest(bool shippedScreens, bool buildsLevel, std::optional<int32_t> startLevel)
    : ScreensContentTest(shippedScreens) {
  if (startLevel) GameManager::StartAtLevel(*startLevel);
  EXPECT_TRUE(store->LoadProject());
  store->InstallSceneSource();
  EXPECT_TRUE(runtime.Boot("Main"));
  // Unless asked, the screen manager on its own: the game manager builds no level.
  GameManager* manager = GameManager::Instance();
  if (!buildsLevel && manager) manager->m_ParkourLevelConfig.reset();
  runtime.Frame();
  EXPECT_NE(UIManager::Instance(), nullptr);
  log.Clear();
}

void ScreensTest::Run(double seconds) {
  // Adding 0.5 before the cut rounds to the nearest frame: 0.55 s gives 33.5 and runs 33 frames,
  // 0.1 s gives 6.5 and runs 6.
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
}
