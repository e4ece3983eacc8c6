#include "game/screens/ui_saw_option.h"

#include "engine/motion/delay.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "game/core/large_number_util.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/screens/price_buttons.h"

void UISawOption::OnCreated() {
  playerProxy = ProxyManager::GetProxy<PlayerDataProxy>();
}

void UISawOption::OnEnabled() {
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().on(Core::Bind(this, &UISawOption::OnMoneyUpdate));
}

void UISawOption::OnDisabled() {
  Core::SignalBus::GetSignal<MoneyUpdateSignal>().off(
      Core::Bind(this, &UISawOption::OnMoneyUpdate));
}

void UISawOption::InitialInfo(const SawItem& info, const std::function<void()>& CallBack) {
  if (img) img->sprite = info.Icon;
  RefreshInfo(info.Price, CallBack);
}

void UISawOption::RefreshInfo(uint64_t price, const std::function<void()>& SuccessCallBack) {
  IsMax = false;
  NeedMoney = static_cast<double>(price);
  PricePaid = 0;
  if (CostText) {
    CostText->text = "$" + Utility::LargeNumberUtil::Format(price);
    // The price row fits its new text from the next frame on.
    engine::Transform* row = CostText->transform().parent();
    const engine::Ref<engine::UiBox> rect(row ? row->object().GetComponent<engine::UiBox>()
                                              : nullptr);
    engine::Delay::AfterFrames(engine::Ref<engine::Object>(this), 1, [rect] {
      if (rect) engine::UiLayout::LayoutNow(*rect);
    });
  }
  const engine::Ref<UISawOption> self(this);
  PriceButtons::Wire(ActiveBtn.Get(), ADBtn.Get(), playerProxy, NeedMoney, SuccessCallBack,
                     [self, price] {
                       if (self) self->PricePaid = price;
                     });
  OnMoneyUpdate();
}

void UISawOption::SetMax(const std::string& text) {
  if (CostText) CostText->text = text;
  IsMax = true;
  if (ActiveBtn) ActiveBtn->onClick.RemoveAllListeners();
  PriceButtons::ShowState(true, EnableADBtn, InActiveBtn.Get(), ADBtn.Get());
}

void UISawOption::OnMoneyUpdate() {
  PriceButtons::ShowForMoney(IsMax, playerProxy, NeedMoney, EnableADBtn, InActiveBtn.Get(),
                             ADBtn.Get());
}
