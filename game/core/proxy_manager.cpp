#include "game/core/proxy_manager.h"

#include <cassert>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/runtime.h"
#include "game/core/player_data_proxy.h"

namespace {

// The run's proxies: a fresh Runtime starts as a new process would, with none registered.
struct Registry {
  explicit Registry(engine::Runtime&) {}
  bool initialized = false;
  std::vector<IDataProxy*> global;                                          // in registration order
  std::vector<IDataProxy*> local;                                           // in registration order
  std::map<std::string, std::unique_ptr<IDataProxy>, std::less<>> proxies;  // by class name
  std::function<std::string()> activeSceneName;
};

Registry& registry() {
  return engine::Runtime::Current().Module<Registry>();
}

template <class T>
IDataProxy* Register(std::vector<IDataProxy*>& list) {
  auto [entry, inserted] = registry().proxies.emplace(std::string(T::kTypeName), nullptr);
  // A name must be new: assigning to an existing entry would destroy a proxy that a list still
  // points to.
  assert(inserted && "A proxy class is registered twice.");
  entry->second = std::make_unique<T>();
  list.push_back(entry->second.get());
  return entry->second.get();
}

}  // namespace

void ProxyManager::Initialize() {
  Registry& r = registry();
  if (r.initialized) return;
  r.initialized = true;
  AddGlobalProxy<PlayerDataProxy>();
}

template <class T>
void ProxyManager::AddGlobalProxy() {
  Register<T>(registry().global);
}

template <class T>
void ProxyManager::AddLocalProxy() {
  Register<T>(registry().local);
}

void ProxyManager::InitGlobalProxy() {
  Initialize();
  for (IDataProxy* proxy : registry().global) proxy->Init(kGlobalTag);
}

void ProxyManager::InitLocalProxy(const std::string& scene) {
  Initialize();
  for (IDataProxy* proxy : registry().local) proxy->Init(scene);
}

void ProxyManager::SaveAll() {
  SaveGlobalProxy();
  const auto& source = registry().activeSceneName;
  // The source is asked at the time of saving; without one the name is empty.
  SaveLocalProxy(source ? source() : std::string());
}

void ProxyManager::SaveGlobalProxy() {
  // Init must have run on these proxies first, as DataProxy's Save asserts a key that Init sets.
  for (IDataProxy* proxy : registry().global) proxy->Save(kGlobalTag);
}

void ProxyManager::SaveLocalProxy(const std::string& scene) {
  for (IDataProxy* proxy : registry().local) proxy->Save(scene);
}

void ProxyManager::ClearLevelProxy(const std::string&) {}

void ProxyManager::SetActiveSceneNameSource(std::function<std::string()> source) {
  registry().activeSceneName = std::move(source);
}

IDataProxy* ProxyManager::Find(std::string_view name) {
  const auto& proxies = registry().proxies;
  // The map's std::less<> allows a lookup by string_view without building a string. Before
  // Initialize has run, the result is null.
  const auto found = proxies.find(name);
  return found != proxies.end() ? found->second.get() : nullptr;
}
