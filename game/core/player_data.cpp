/*
 * Converts PlayerData to and from JSON. ReadRecord hands each field to a reader for its kind, and
 * the readers add to one shared list of problems, so one bad field does not stop the others from
 * loading. The key names are the stored format: ToRecord and the readers must agree on them.
 */
#include "game/core/player_data.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max();

// The offending value as it stands in the file, cut short for the log.
std::string Shown(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

void ReadSwitch(const nlohmann::json& record, const char* name, bool& field,
                std::vector<std::string>& problems) {
  const auto found = record.find(name);
  if (found == record.end()) return;
  if (found->is_boolean()) {
    field = found->get<bool>();
  } else {
    problems.push_back(std::string(name) + " is not true or false (" + Shown(*found) + ")");
  }
}

void ReadMoney(const nlohmann::json& record, double& field, std::vector<std::string>& problems) {
  const auto found = record.find("Money");
  if (found == record.end()) return;
  // Integers pass too and are converted to double.
  if (found->is_number() && std::isfinite(found->get<double>())) {
    field = found->get<double>();
  } else {
    problems.push_back("Money is not a finite number (" + Shown(*found) + ")");
  }
}

// A level is a whole number from 0 to the largest 32-bit int; a negative one would pick no
// level to play. A whole number written with a point ("7.0") is accepted.
void ReadLevel(const nlohmann::json& record, int32_t& field, std::vector<std::string>& problems) {
  const auto found = record.find("Level");
  if (found == record.end()) return;
  bool ok = false;
  // This test comes first because is_number_integer is also true for unsigned values; here large
  // ones are compared as uint64_t without wrapping.
  if (found->is_number_unsigned()) {
    const auto value = found->get<uint64_t>();
    ok = value <= static_cast<uint64_t>(kMaxLevel);
    if (ok) field = static_cast<int32_t>(value);
  } else if (found->is_number_integer()) {
    const auto value = found->get<int64_t>();
    ok = value >= 0 && value <= kMaxLevel;
    if (ok) field = static_cast<int32_t>(value);
  } else if (found->is_number_float()) {
    const auto value = found->get<double>();
    // The range is checked before the cast, since converting an out-of-range double to int32_t is
    // undefined. The floor test turns away fractions such as 7.5.
    ok = value >= 0 && value <= kMaxLevel && std::floor(value) == value;
    if (ok) field = static_cast<int32_t>(value);
  }
  if (!ok) {
    problems.push_back("Level is not a whole number from 0 to 2147483647 (" + Shown(*found) + ")");
  }
}

}  // namespace

nlohmann::json ToRecord(const PlayerData& data) {
  return {{"Music", data.Music},
          {"Sound", data.Sound},
          {"Vibrate", data.Vibrate},
          {"Money", data.Money},
          {"Level", data.Level}};
}

void ReadRecord(const nlohmann::json& record, PlayerData& data,
                std::vector<std::string>& problems) {
  // On a non-object, find returns end(), so without this check the readers would take every field
  // as missing and report nothing.
  if (!record.is_object()) {
    problems.push_back("the record is not an object (" + std::string(record.type_name()) + ")");
    return;
  }
  ReadSwitch(record, "Music", data.Music, problems);
  ReadSwitch(record, "Sound", data.Sound, problems);
  ReadSwitch(record, "Vibrate", data.Vibrate, problems);
  ReadMoney(record, data.Money, problems);
  ReadLevel(record, data.Level, problems);
}
