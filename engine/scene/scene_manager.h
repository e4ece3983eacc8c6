#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;
class World;

// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background scene load. Progress reaches 0.9 once the scene is ready and
// stays there while the switch is held back; the switch then happens at the end of a frame
// and progress becomes 1.
class SceneLoad {
 public:
  float progress() const { return m_progress; }
  bool isDone() const { return m_done; }
  bool switchWhenLoaded = true;

 private:
  friend class SceneManager;
  float m_progress = 0.0f;
  bool m_done = false;
};

// Loads scenes by name in the replacing mode: every object not marked to survive scene loads goes,
// then the new scene's objects are built. Switches happen at the end of the frame.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& Current();

  // Scenes built in code, by name, for the whole process.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static void UnregisterScene(const std::string& name);
  // Resolves names that have no registered builder (the content loader's scene files);
  // it returns an empty builder for a name it does not know.
  static void SetSceneSource(std::function<SceneBuilder(const std::string&)> source);

  // Requests a switch to `name` after the current frame; false (and a log line) if unknown.
  static bool LoadScene(const std::string& name);
  // nullptr (and a log line) if `name` is unknown.
  static std::shared_ptr<SceneLoad> LoadSceneInBackground(const std::string& name);
  static Scene& GetActiveScene();
  static const std::string& activeSceneName();

  // Switches now; used for the first scene, before the first frame.
  bool LoadNow(const std::string& name);
  // Called by the frame loop after the end-of-frame destructions.
  void EndOfFrame();

 private:
  static SceneBuilder Resolve(const std::string& name);
  void Switch(const std::string& name, const SceneBuilder& builder);

  World& m_world;
  SceneManager* m_previous;
  std::string m_pendingName;
  SceneBuilder m_pendingBuilder;
  std::shared_ptr<SceneLoad> m_pendingOperation;
};

}  // namespace engine
