#pragma once

#include "engine/scene/component.h"

class PlayerDataProxy;

// Base of every screen component; a screen template carries one on its root. The engine's
// steps drive the overridable ones: when created AwakeLogic (after playerProxy is fetched),
// when enabled OnEnableLogic, when disabled or destroyed OnDisableLogic.
class BaseUI : public engine::Switchable {
 public:
  // The player record, fetched when the screen is created; it lives for the whole process.
  PlayerDataProxy* playerProxy = nullptr;

  // A screen that must not fetch the record replaces this step with its own.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  virtual void AwakeLogic() {}
  virtual void OnEnableLogic() {}
  virtual void OnDisableLogic() {}
  // Called once when the screen manager opens the screen.
  virtual void Show() {}
  // Destroys the screen's object (at the end of the frame). Overrides forget their name in the
  // screen manager first, then call this.
  virtual void Hide();

 protected:
  BaseUI() = default;
};
