#include "app/program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"

namespace app {
namespace {

int g_framesSeen = 0;
bool g_quitSeen = false;

struct QuitProbe : engine::Behaviour {
  void Update() override { g_framesSeen = engine::Time::frameCount(); }
  void OnApplicationQuit() override { g_quitSeen = true; }
};

TEST(Program, AFramesRunEndsThroughTheQuitPath) {
  engine::SceneManager::RegisterScene("QuitProbeScene", [](engine::Scene&) {
    engine::CreateGameObject("probe")->AddComponent<QuitProbe>();
  });
  const auto dataDir = std::filesystem::temp_directory_path() / "sawrun-program-test";
  std::filesystem::remove_all(dataDir);
  ProgramOptions options;
  options.headless = true;
  options.frames = 30;
  options.scene = "QuitProbeScene";
  options.dataDir = dataDir;
  EXPECT_EQ(RunProgram(options), 0);
  EXPECT_EQ(g_framesSeen, 30);
  EXPECT_TRUE(g_quitSeen);
  engine::SceneManager::UnregisterScene("QuitProbeScene");
  engine::Services::ConfigureLocal({.dataDir = std::filesystem::path()});
  std::filesystem::remove_all(dataDir);
}

TEST(Program, AnUnknownSceneFailsWithoutRunning) {
  ProgramOptions options;
  options.headless = true;
  options.frames = 1;
  options.scene = "NoSuchScene";
  options.dataDir = std::filesystem::path();
  EXPECT_EQ(RunProgram(options), 1);
}

}  // namespace
}  // namespace app
