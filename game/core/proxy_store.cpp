/*
 * Set overwrites one process-wide pointer and Get dereferences it, so the installed store must
 * outlive every later Get call.
 */
#include "game/core/proxy_store.h"

#include <cassert>

namespace ProxyStore {
namespace {
engine::SaveStore* g_store = nullptr;
}

void Set(engine::SaveStore* store) {
  g_store = store;
}

engine::SaveStore& Get() {
  assert(g_store != nullptr &&
         "No save store for the data proxies. Call ProxyStore::Set(&engine::Services::Store()) "
         "before ProxyManager::InitGlobalProxy().");
  return *g_store;
}

}  // namespace ProxyStore
