#pragma once

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// One object of each type, made on first use and ended in the reverse order they were made:
// the state one run of the engine keeps per module (the Runtime's modules, the World's lists).
class ModuleSet {
 public:
  ModuleSet() = default;
  ~ModuleSet() { Clear(); }
  ModuleSet(const ModuleSet&) = delete;
  ModuleSet& operator=(const ModuleSet&) = delete;

  // The T, made by `make()` (a std::shared_ptr<T>) when there is none yet.
  template <class T, class Make>
  T& Get(Make&& make) {
    if (T* found = Find<T>()) return *found;
    assert(!m_ending && "A module was asked for while its owner ends its modules");
    std::shared_ptr<T> made = make();
    T& module = *made;
    m_entries.push_back({Key<T>(), &module, std::move(made)});
    return module;
  }
  template <class T>
  T& Get() {
    return Get<T>([] { return std::make_shared<T>(); });
  }
  // The T, or nullptr when it has not been made; one that is ending is still found.
  template <class T>
  T* Find() const {
    for (const Entry& entry : m_entries) {
      if (entry.key == Key<T>()) return static_cast<T*>(entry.module);
    }
    return nullptr;
  }
  size_t size() const { return m_entries.size(); }

  // Ends every module, the last made first; a module may still find the others while it ends.
  void Clear() {
    m_ending = true;
    while (!m_entries.empty()) {
      m_entries.back().owner.reset();
      m_entries.pop_back();
    }
    m_ending = false;
  }

 private:
  template <class T>
  static const void* Key() {
    static const char key = 0;
    return &key;
  }

  struct Entry {
    const void* key;
    void* module;
    std::shared_ptr<void> owner;
  };
  std::vector<Entry> m_entries;
  bool m_ending = false;
};

}  // namespace engine
