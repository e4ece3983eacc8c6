#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/data_proxy.h"

// The registry of data proxies. Global proxies live in the store file "GLOBAL", local ones in
// a file named after a scene (the game registers none). The registry is the current Runtime's
// and owns the proxies; they end with the run, after its objects.
class ProxyManager {
 public:
  ProxyManager() = delete;

  static constexpr const char* kGlobalTag = "GLOBAL";

  // Registers the proxies if that has not happened yet, then loads every global proxy.
  static void InitGlobalProxy();
  // Registers the proxies if needed, then loads every local proxy from the file `scene`.
  static void InitLocalProxy(const std::string& scene);

  // The registered proxy of class T, or nullptr before registration.
  template <class T>
  static T* GetProxy() {
    return dynamic_cast<T*>(Find(T::kTypeName));
  }

  // SaveGlobalProxy, then SaveLocalProxy with the active scene's name.
  static void SaveAll();
  static void SaveGlobalProxy();
  static void SaveLocalProxy(const std::string& scene);
  // No effect.
  static void ClearLevelProxy(const std::string& scene);

  // Where SaveAll gets the active scene's name; without a source the name is empty.
  static void SetActiveSceneNameSource(std::function<std::string()> source);

 private:
  static void Initialize();
  template <class T>
  static void AddGlobalProxy();
  template <class T>
  static void AddLocalProxy();
  static IDataProxy* Find(std::string_view name);
};
