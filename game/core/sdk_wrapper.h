#pragma once

#include <string>

// The game's one door to the analytics client, the social-network client and haptics.
class SDKWrapper {
 public:
  SDKWrapper() = delete;

  // Starts the analytics client, then the social client (or activates it if it already runs).
  static void InitSDK();
  // Completion callback of the social client's start.
  static void InitCallback();
  // The social client covers (false) or uncovers (true) the game: time stops or runs.
  static void OnHideGame(bool isGameShown);
  // One short vibration, if the player has vibration switched on.
  static void Vibrate();

  // A design event whose identifier is the parts joined by ':'.
  static void SendEvent(const std::string& s1);
  static void SendEvent(const std::string& s1, const std::string& s2);
  static void SendEvent(const std::string& s1, const std::string& s2, const std::string& s3);
  static void SendEvent(const std::string& s1, const std::string& s2, const std::string& s3,
                        const std::string& s4);
  // A progression event with the completion status.
  static void ProgressionEvent(const std::string& s1, const std::string& s2);

 private:
  static void SendDesignEvent(const std::string& id);
};
