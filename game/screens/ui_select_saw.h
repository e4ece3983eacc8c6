#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/saw_config.h"
#include "game/screens/base_ui.h"

class UISawOption;

// The saw shop before every run: entry i of Options offers saw model i + 1. Taking an offer
// selects it for this run, re-fits the waiting runner and hides the row; a press on the shop's
// touch area starts the run with the selected model and closes the shop. When the process plays
// with a given saw (GameManager::PlayWithSaw) the shop selects it at once, free, and offers none.
class UISelectSaw : public BaseUI {
 public:
  engine::Ref<engine::SceneObject> OptionsRoot;  // the offer row
  std::vector<engine::Ref<UISawOption>> Options;
  SawItem SelectSawItem;    // the model the run starts with
  int32_t SelectSawId = 0;  // its index in the saw catalogue
  uint64_t PricePaid = 0;   // what taking it cost; 0 for a free offer or a given saw
  engine::Ref<engine::SceneObject> TapHint;  // "TAP TO RUN": it pulses while the shop is up
  float TapPulse = 0.08f;                    // the share it swells by
  float TapPulseSeconds = 0.7f;              // one swell, out or back

  // Selects model 0; the shop needs no player record of its own.
  void OnCreated() override;
  void Show() override;
  void Hide() override;

  // The touch area's press hook.
  void OnPointerDown();

 private:
  void StartGame();

  void Select(int32_t id, SawItem item);

  bool m_started = false;
};
