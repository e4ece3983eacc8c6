#pragma once

#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/save_store.h"
#include "engine/services/services.h"

// What the proxy registry loads and saves. A tag names the store file the record lives in.
class IDataProxy {
 public:
  virtual ~IDataProxy() = default;
  // Loads the record from the file named `tag`, or makes the default one.
  virtual void Init(const std::string& tag) = 0;
  // Writes the record into the file named `tag`, replacing what was there.
  virtual void Save(const std::string& tag) = 0;
  // Removes the record from the file named `tag`.
  virtual void Clear(const std::string& tag) = 0;

 protected:
  IDataProxy() = default;
  IDataProxy(const IDataProxy&) = delete;
  IDataProxy& operator=(const IDataProxy&) = delete;
};

namespace detail {
// For a record that loaded only in part: the store keeps a copy of the file as it was, the
// `repaired` record replaces it once the copy is safe, and one log line says what happened.
void RepairPartialRecord(engine::SaveStore& store, const std::string& file, const std::string& key,
                         const std::vector<std::string>& problems, const nlohmann::json& repaired);
}  // namespace detail

// Holds one record of type `T` in memory, stored under T's name (T::kTypeName). `T` is
// default-constructible and has ToRecord / ReadRecord functions beside it.
template <class T>
class DataProxy : public IDataProxy {
 public:
  void Init(const std::string& tag) final {
    m_key = std::string(T::kTypeName);
    data = Load(tag);
  }
  void Save(const std::string& tag) override {
    assert(!m_key.empty() && "Save before Init: the proxy does not know its key yet.");
    engine::Services::GetSaveStore().Save(tag, m_key, ToRecord(data));
  }
  void Clear(const std::string& tag) override {
    assert(!m_key.empty() && "Clear before Init: the proxy does not know its key yet.");
    engine::Services::GetSaveStore().Delete(tag, m_key);
  }

 protected:
  DataProxy() = default;

  T data;

 private:
  // A missing file or key gives the default record; a record that can be used only in part
  // keeps the fields that can.
  T Load(const std::string& tag) {
    T loaded;
    engine::SaveStore& store = engine::Services::GetSaveStore();
    if (const auto record = store.Load(tag, m_key)) {
      std::vector<std::string> problems;
      ReadRecord(*record, loaded, problems);
      if (!problems.empty()) {
        detail::RepairPartialRecord(store, tag, m_key, problems, ToRecord(loaded));
      }
    }
    return loaded;
  }

  std::string m_key;
};
