#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The player's saved record: settings switches, money and the number of levels won.
struct PlayerData {
  static constexpr std::string_view kTypeName = "PlayerData";

  bool Music = true;
  bool Sound = true;
  bool Vibrate = true;
  double Money = 1000;  // currency units; may go below 0
  int32_t Level = 0;    // levels won so far, from 0; screens show it plus one
};

// The stored form: the five fields by name.
nlohmann::json ToRecord(const PlayerData& data);
// Overwrites the fields of `data` that `record` holds in a usable form. A missing field keeps
// its value silently; a field of the wrong type or out of range keeps it too and is named in
// `problems`, one reason per field. Unknown fields are ignored.
void ReadRecord(const nlohmann::json& record, PlayerData& data, std::vector<std::string>& problems);
