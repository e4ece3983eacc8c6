#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class PlayerDataProxy;

// A price button without an icon: the buy logic of a shop entry, with the price written on
// both the buy and the greyed button.
class CommonButton : public engine::Switchable {
 public:
  engine::Ref<engine::Button> ActiveBtn;
  engine::Ref<engine::Text> ActiveCostText;
  engine::Ref<engine::Button> InActiveBtn;
  engine::Ref<engine::Text> InActiveCostText;
  bool EnableADBtn = true;
  engine::Ref<engine::Button> ADBtn;
  uint64_t NeedMoney = 0;
  PlayerDataProxy* playerProxy = nullptr;  // lives for the whole process
  bool IsMax = false;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void RefreshInfo(uint64_t NeedMoney, const std::function<void()>& SuccessCallBack);
  void SetMax(const std::string& text);
  void OnMoneyUpdate();
};
