#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/scene/scene_singleton.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/catalogue/saw_config.h"

class PlayerDataProxy;

// The game's one long-lived object: it holds the authored catalogues, builds the level for the
// saved level number as its own children (so the pieces survive the level scene's load), sends
// the level-start event once and saves the player record when the application pauses or quits.
// A manager without a level catalogue (the sandbox's) only hands out saw models. Once one is
// placed, the placed manager answers play's catalogue lookups (Catalogues()).
class GameManager : public engine::SceneSingleton<GameManager> {
 public:
  std::shared_ptr<const ::ParkourLevelConfig> m_ParkourLevelConfig;
  std::shared_ptr<const ::SawConfig> m_SawConfig;
  PlayerDataProxy* proxy = nullptr;  // owned by ProxyManager, alive for the whole process
  int32_t totalPixelCount = 0;       // cubes of the level's figures, rainbow walls excluded
  std::optional<float> finishZ;      // world z of the level's (nearest) finish line, if it has one

  // The singleton's catalogues; an empty one (and an error line) when no manager with a
  // catalogue is placed.
  static const ::ParkourLevelConfig& ParkourLevelConfig();
  static const ::SawConfig& SawConfig();

  // A copy of saw model `id` (an index into the saw catalogue) that the caller owns. Templates,
  // sprites and the blade list are shared with the catalogue; the copy's `id` stays 0. An index
  // outside the catalogue is logged and gives a copy of model 0 (a default model when the
  // catalogue is empty), so that play goes on with the starting saw.
  static SawItem GetSawItem(int id);

  // Plays level `level` first in this run and the following ones after each win, whatever the
  // saved level number is; the saved number itself is left as it is. For designers and tests;
  // nullopt goes back to the saved number. Read when a manager wakes; a fresh Runtime starts
  // with none chosen.
  static void StartAtLevel(std::optional<int32_t> level);
  // Every level of this run starts with saw model `model`, given by the shop without payment
  // and without offers; for designers and the pilot. nullopt: the shop sells as usual, as it
  // does for a fresh Runtime.
  static void PlayWithSaw(std::optional<int32_t> model);
  static std::optional<int32_t> GivenSaw();

  // Replaces the current level: takes the old group and pieces out of play and destroys the
  // pieces, requests the level's scene (the switch happens after this frame) and creates the
  // pieces of its placement list.
  void LoadScene();
  // The level number the next LoadScene builds from (before the catalogue's cycle). It stops at
  // the largest level number, as the saved level does.
  int32_t LevelNumber() const;
  // The number of the level being played, which the HUD, the steering hint and the analytics
  // events name: the placed manager's LevelNumber, or the saved level when no manager is placed.
  static int32_t PlayingLevel();

  void OnCreated() override;
  void Start() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 protected:
  void OnAttach() override;

 private:
  void foucusOff();
  void focusOn();
  void RetireLevel();
  void Place(const Placement& placement);

  std::optional<int32_t> m_startLevel;  // StartAtLevel's level, taken when the manager woke
  int32_t m_savedLevelAtStart = 0;
};
