#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/save_store.h"

// A save store in memory that keeps each value as JSON text, as a file would, and records
// every write and every copy asked for.
class MemorySaveStore : public engine::SaveStore {
 public:
  std::optional<nlohmann::json> Load(const std::string& file, const std::string& key) override {
    const auto f = files.find(file);
    if (f == files.end()) return std::nullopt;
    const auto k = f->second.find(key);
    if (k == f->second.end()) return std::nullopt;
    return nlohmann::json::parse(k->second);
  }
  void Save(const std::string& file, const std::string& key, const nlohmann::json& value) override {
    files[file][key] = value.dump();
    ++saves;
  }
  void Delete(const std::string& file, const std::string& key) override {
    const auto f = files.find(file);
    if (f != files.end()) f->second.erase(key);
  }
  bool KeepCopyAside(const std::string& file, std::string& outcome) override {
    keptAside.push_back(file);
    outcome = copiesFail ? "could not keep a copy" : "kept a copy";
    return !copiesFail;
  }

  // Puts `text` under `key` as if a file held it.
  void Put(const std::string& file, const std::string& key, const std::string& text) {
    files[file][key] = text;
  }

  std::map<std::string, std::map<std::string, std::string>> files;
  int saves = 0;
  std::vector<std::string> keptAside;  // the file of every copy asked for
  bool copiesFail = false;
};
