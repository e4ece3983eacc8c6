#include "game/screens/ui_select_saw.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/touch_area.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/level/game_manager.h"
#include "game/runner/player_group.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_saw_option.h"

namespace {

class SawChanges : public engine::Switchable {
 public:
  std::vector<int32_t> ids;
  void OnChangeSaw(int32_t id) { ids.push_back(id); }
  void OnCreated() override {
    Core::SignalBus::GetSignal<ChangeSawSignal>().on(Core::Bind(this, &SawChanges::OnChangeSaw));
  }
};

// The shipped shop over the shipped catalogue: offers of 500, 2000 and 5000.
class ShopTest : public ScreensTest {
 protected:
  ShopTest() : ScreensTest(/*shippedScreens=*/true) {
    changes = engine::CreateSceneObject("Changes")->AddComponent<SawChanges>();
  }

  UISelectSaw& OpenShop() {
    UIManager::Instance()->ShowUISelectSaw();
    auto* shop = static_cast<UISelectSaw*>(UIManager::UIList().at(UIDict::UISelectSaw).Get());
    EXPECT_NE(shop, nullptr);
    return *shop;
  }

  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button->object().activeSelf();
  }

  PlayerDataProxy& proxy = *ProxyManager::GetProxy<PlayerDataProxy>();
  SawChanges* changes = nullptr;
};

TEST_F(ShopTest, TheShopOffersEveryModelButTheStartingOneAtItsPriceWithTheFreeButtonOff) {
  const auto& models = GameManager::SawConfig().resources;
  UISelectSaw& shop = OpenShop();
  ASSERT_EQ(shop.Options.size(), models.size() - 1);
  for (size_t i = 0; i < shop.Options.size(); ++i) {
    SCOPED_TRACE(i);
    const UISawOption& option = *shop.Options[i];
    EXPECT_FALSE(option.EnableADBtn);
    EXPECT_EQ(option.img->sprite, models[i + 1].Icon);
    EXPECT_EQ(option.NeedMoney, static_cast<double>(models[i + 1].Price));
  }
  EXPECT_EQ(shop.Options[0]->CostText->text, "$2.5K");
  EXPECT_EQ(shop.Options[1]->CostText->text, "$12K");
  EXPECT_EQ(shop.SelectSawItem.Attack, models[0].Attack);
}

TEST_F(ShopTest, AnEntryShowsOneOfItsFourStatesFromTheMoneyAndItsSwitch) {
  const auto price = static_cast<double>(GameManager::GetSawItem(3).Price);
  struct Case {
    const char* state;
    double money;
    bool enableAD;
    bool max;
    bool inActiveShown;
    bool adShown;
  };
  const Case cases[] = {
      {"affordable", price, false, false, false, false},
      {"free offer", price - 1, true, false, false, true},
      {"locked", price - 1, false, false, true, false},
      {"locked in debt", -10, false, false, true, false},
      {"max", 0, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    proxy.SetMoney(c.money);
    UISelectSaw& shop = OpenShop();
    UISawOption& option = *shop.Options[2];
    option.EnableADBtn = c.enableAD;
    option.OnMoneyUpdate();
    if (c.max) option.SetMax("MAX");
    EXPECT_TRUE(Shown(option.ActiveBtn));
    EXPECT_EQ(Shown(option.InActiveBtn), c.inActiveShown);
    EXPECT_EQ(Shown(option.ADBtn), c.adShown);
    if (c.max) {
      EXPECT_EQ(option.CostText->text, "MAX");
      proxy.SetMoney(price * 2);  // no longer re-decided
      EXPECT_FALSE(Shown(option.InActiveBtn));
      option.ActiveBtn->Click();
      EXPECT_EQ(proxy.Money(), price * 2);
    }
    shop.Hide();
    runtime.Frame();
  }
  EXPECT_TRUE(changes->ids.empty());
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingRelocksTheRestAndSelectsTheModel) {
  proxy.SetMoney(static_cast<double>(GameManager::GetSawItem(2).Price));
  UISelectSaw& shop = OpenShop();
  EXPECT_FALSE(Shown(shop.Options[0]->InActiveBtn));
  shop.Options[1]->ActiveBtn->Click();

  EXPECT_EQ(proxy.Money(), 0);
  EXPECT_TRUE(Shown(shop.Options[0]->InActiveBtn));  // re-decided against 0 before the row went
  EXPECT_FALSE(shop.OptionsRoot->activeSelf());
  EXPECT_EQ(changes->ids, std::vector<int32_t>{2});
  EXPECT_EQ(shop.SelectSawItem.Price, GameManager::GetSawItem(2).Price);
}

TEST_F(ShopTest, AnOfferTheMoneyDoesNotCoverIsRefusedUnlessTheFreeButtonGrantsIt) {
  for (const double money : {static_cast<double>(GameManager::GetSawItem(2).Price) - 1, -10.0}) {
    SCOPED_TRACE(money);
    proxy.SetMoney(money);
    UISelectSaw& shop = OpenShop();
    shop.Options[1]->ActiveBtn->Click();
    EXPECT_EQ(proxy.Money(), money);
    EXPECT_TRUE(shop.OptionsRoot->activeSelf());
    EXPECT_TRUE(changes->ids.empty());

    shop.Options[2]->EnableADBtn = true;
    shop.Options[2]->OnMoneyUpdate();
    ASSERT_TRUE(Shown(shop.Options[2]->ADBtn));
    shop.Options[2]->ADBtn->Click();
    EXPECT_EQ(proxy.Money(), money);
    EXPECT_EQ(changes->ids, std::vector<int32_t>{3});
    EXPECT_EQ(shop.SelectSawItem.Price, GameManager::GetSawItem(3).Price);
    shop.Hide();
    runtime.Frame();
    changes->ids.clear();
  }
}

TEST_F(ShopTest, APressOnTheShopStartsTheRunWithTheSelectedModelAndTheNextShopStartsFromModelZero) {
  engine::CreateSceneObject("Group")->AddComponent<PlayerGroup>();
  runtime.Frame();
  PlayerGroup& group = *PlayerGroup::Instance();
  proxy.SetMoney(GameManager::GetSawItem(1).Price + 100.0);

  UISelectSaw& first = OpenShop();
  first.Options[0]->ActiveBtn->Click();
  EXPECT_EQ(first.SelectSawId, 1);
  EXPECT_EQ(first.PricePaid, GameManager::GetSawItem(1).Price);
  first.GetComponent<engine::TouchArea>()->Press();
  EXPECT_FALSE(UIManager::UIList().contains(UIDict::UISelectSaw));
  EXPECT_TRUE(group.MoveAble());
  ASSERT_TRUE(group.sawInfo().detail);
  EXPECT_EQ(group.sawInfo().detail->Attack, GameManager::GetSawItem(1).Attack);
  EXPECT_EQ(group.sawInfo().bladeNum, 3);
  runtime.Frame();

  UISelectSaw& second = OpenShop();
  EXPECT_EQ(second.SelectSawItem.Attack, GameManager::GetSawItem(0).Attack);
  EXPECT_EQ(second.SelectSawId, 0);
  EXPECT_EQ(second.PricePaid, 0u);
  second.GetComponent<engine::TouchArea>()->Press();
  EXPECT_EQ(group.sawInfo().detail->Attack, GameManager::GetSawItem(0).Attack);
  EXPECT_EQ(proxy.Money(), 100);  // the first purchase stays paid
}

TEST_F(ShopTest, AGivenSawIsSelectedFreeAndNothingIsOffered) {
  GameManager::PlayWithSaw(3);
  proxy.SetMoney(50000);
  UISelectSaw& shop = OpenShop();
  EXPECT_FALSE(shop.OptionsRoot->activeSelf());
  EXPECT_EQ(shop.SelectSawId, 3);
  EXPECT_EQ(shop.SelectSawItem.Attack, GameManager::GetSawItem(3).Attack);
  EXPECT_EQ(shop.PricePaid, 0u);
  EXPECT_EQ(proxy.Money(), 50000);
  EXPECT_EQ(changes->ids, std::vector<int32_t>{3});  // the waiting runner is re-fitted
}

TEST_F(ShopTest, ASawGivenInAnotherRuntimeEndsWithIt) {
  {
    engine::Runtime other;
    GameManager::PlayWithSaw(3);
  }
  UISelectSaw& shop = OpenShop();
  EXPECT_TRUE(shop.OptionsRoot->activeSelf());
  EXPECT_EQ(shop.SelectSawId, 0);
  EXPECT_TRUE(changes->ids.empty());
}

}  // namespace
