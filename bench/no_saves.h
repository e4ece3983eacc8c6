#pragma once

#include <optional>
#include <string>

#include "engine/services/save_store.h"

// A save store that holds nothing: every run starts from the default record and writes nowhere.
class NoSaves final : public engine::SaveStore {
 public:
  std::optional<nlohmann::json> Load(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Save(const std::string&, const std::string&, const nlohmann::json&) override {}
  void Delete(const std::string&, const std::string&) override {}
  bool KeepCopyAside(const std::string&, std::string&) override { return false; }
};
