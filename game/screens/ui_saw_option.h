#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/catalogue/saw_config.h"

class PlayerDataProxy;

// One offer of the saw shop: the model's icon, its price on the buy button, and beside it a
// greyed button (or, with EnableADBtn, a free one) while the money does not cover the price.
class UISawOption : public engine::Switchable {
 public:
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> CostText;
  engine::Ref<engine::Button> ActiveBtn;
  engine::Ref<engine::Button> InActiveBtn;
  bool EnableADBtn = true;
  engine::Ref<engine::Button> ADBtn;
  double NeedMoney = 0.0;
  PlayerDataProxy* playerProxy = nullptr;  // lives for the whole process
  bool IsMax = false;
  uint64_t PricePaid = 0;  // the price, once the buy button has taken it; 0 until then

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // Shows the model's icon and offers it at its price.
  void InitialInfo(const SawItem& info, const std::function<void()>& CallBack);
  // Sets the price and wires the buy and free buttons; `SuccessCallBack` runs on a purchase.
  void RefreshInfo(uint64_t NeedMoney, const std::function<void()>& SuccessCallBack);
  // Turns the entry into a label that no longer sells.
  void SetMax(const std::string& text);
  // Re-decides which buttons show against the money.
  void OnMoneyUpdate();
};
