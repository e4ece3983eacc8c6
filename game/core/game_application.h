#pragma once

// The start-up routine, run by the engine once before the first scene loads.
class GameApplication {
 public:
  GameApplication() = delete;

  // 60 frames per second, the saved player record, then the outside services.
  static void Initialize();
  static void InitGlobalProxy();
};
