#pragma once

namespace engine {
class SaveStore;
}

// The save store the data proxies read and write. Start-up installs the engine's
// (engine::Services::Store()); a test installs its own. Not owned.
namespace ProxyStore {
void Set(engine::SaveStore* store);
// Asserts when no store has been installed.
engine::SaveStore& Get();
}  // namespace ProxyStore
