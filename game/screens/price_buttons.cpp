#include "game/screens/price_buttons.h"

#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"

namespace {

void SetShown(engine::Button* button, bool shown) {
  if (button) button->object().SetActive(shown);
}

}  // namespace

void PriceButtons::ShowState(bool affordable, bool enableAD, engine::Button* inActiveBtn,
                             engine::Button* adBtn) {
  SetShown(inActiveBtn, !affordable && !enableAD);
  SetShown(adBtn, !affordable && enableAD);
}

void PriceButtons::ShowForMoney(bool isMax, const PlayerDataProxy* proxy, double price,
                                bool enableAD, engine::Button* inActiveBtn, engine::Button* adBtn) {
  if (isMax) return;
  ShowState(proxy && proxy->Money() >= price, enableAD, inActiveBtn, adBtn);
}

void PriceButtons::Wire(engine::Button* activeBtn, engine::Button* adBtn, PlayerDataProxy* proxy,
                        double price, const std::function<void()>& success,
                        const std::function<void()>& paid) {
  if (activeBtn) {
    activeBtn->onClick.RemoveAllListeners();
    activeBtn->onClick.AddListener([proxy, price, success, paid] {
      if (!proxy || proxy->Money() < price) return;
      proxy->CutMoney(price);
      // Money spent is written at once, so that a crash cannot give it back.
      ProxyManager::SaveAll();
      if (paid) paid();
      if (success) success();
    });
  }
  if (adBtn) {
    adBtn->onClick.RemoveAllListeners();
    adBtn->onClick.AddListener([success] {
      if (success) success();
    });
  }
}
