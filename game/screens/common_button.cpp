#include "game/screens/common_button.h"

#include "game/core/large_number_util.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/screens/price_buttons.h"

void CommonButton::OnCreated() {
  playerProxy = ProxyManager::GetProxy<PlayerDataProxy>();
}

void CommonButton::OnEnabled() {
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().on(
      Core::Bind(this, &CommonButton::OnMoneyUpdate));
}

void CommonButton::OnDisabled() {
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().off(
      Core::Bind(this, &CommonButton::OnMoneyUpdate));
}

void CommonButton::RefreshInfo(uint64_t price, const std::function<void()>& SuccessCallBack) {
  IsMax = false;
  NeedMoney = price;
  const std::string text = "$" + Utility::LargeNumberUtil::Format(price);
  if (ActiveCostText) ActiveCostText->text = text;
  if (InActiveCostText) InActiveCostText->text = text;
  PriceButtons::Wire(ActiveBtn.Get(), ADBtn.Get(), playerProxy, static_cast<double>(NeedMoney),
                     SuccessCallBack);
  OnMoneyUpdate();
}

void CommonButton::SetMax(const std::string& text) {
  if (ActiveCostText) ActiveCostText->text = text;
  IsMax = true;
  if (ActiveBtn) ActiveBtn->onClick.RemoveAllListeners();
  PriceButtons::ShowState(true, EnableADBtn, InActiveBtn.Get(), ADBtn.Get());
}

void CommonButton::OnMoneyUpdate() {
  PriceButtons::ShowForMoney(IsMax, playerProxy, static_cast<double>(NeedMoney), EnableADBtn,
                             InActiveBtn.Get(), ADBtn.Get());
}
