#include "game/screens/screen_content_types.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/read_context.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/base_ui.h"
#include "game/screens/common_button.h"
#include "game/screens/loading.h"
#include "game/screens/screen_checks.h"
#include "game/screens/setting_options.h"
#include "game/screens/toast.h"
#include "game/screens/ui_fade.h"
#include "game/screens/ui_lose.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_parkour.h"
#include "game/screens/ui_saw_option.h"
#include "game/screens/ui_select_saw.h"
#include "game/screens/ui_setting.h"
#include "game/screens/ui_win.h"

namespace {

// The win, lose, settings and loading screens.
void RegisterEndScreenTypes(engine::ComponentRegistry& registry) {
  registry.AddComponentType<UIWin, BaseUI>("UIWin")
      .Field("RewardMultipleText", &UIWin::RewardMultipleText)
      .Field("RewardValueText", &UIWin::RewardValueText)
      .Field("GetRewardBtn", &UIWin::GetRewardBtn)
      .Method("NextLevel", &UIWin::NextLevel);
  registry.AddRecordType<LoseReason>("LoseReason")
      .Field("Title", &LoseReason::Title)
      .Field("Hint", &LoseReason::Hint);
  registry.AddComponentType<UILose, BaseUI>("UILose")
      .Field("TitleText", &UILose::TitleText)
      .Field("HintText", &UILose::HintText)
      .Field("OutOfRunners", &UILose::OutOfRunners)
      .Field("OutOfBlades", &UILose::OutOfBlades)
      .Field("OutOfBladeLength", &UILose::OutOfBladeLength)
      .Method("ReStart", &UILose::ReStart);
  registry.AddComponentType<UISetting, BaseUI>("UISetting")
      .Method("Hide", static_cast<void (UISetting::*)()>(&UISetting::Hide));
  registry.AddEnum<SettingOption>("SettingOption", {{"Music", SettingOption::Music},
                                                    {"Sound", SettingOption::Sound},
                                                    {"Vibrate", SettingOption::Vibrate}});
  registry.AddComponentType<SettingOptions>("SettingOptions")
      .Field("Option", &SettingOptions::Option)
      .Field("Circle", &SettingOptions::Circle)
      .Field("CircleImg", &SettingOptions::CircleImg)
      .Field("Btn", &SettingOptions::Btn)
      .Field("BtnImg", &SettingOptions::BtnImg)
      .Field("CircleActiveColor", &SettingOptions::CircleActiveColor)
      .Field("CircleInActiveColor", &SettingOptions::CircleInActiveColor)
      .Field("BtnActiveColor", &SettingOptions::BtnActiveColor)
      .Field("BtnInActiveColor", &SettingOptions::BtnInActiveColor)
      .Method("OnClick", &SettingOptions::OnClick);
  registry.AddComponentType<Loading>("Loading")
      .Field("ProgressText", &Loading::ProgressText)
      .Field("VersionText", &Loading::VersionText)
      .Field("ProgressBar", &Loading::ProgressBar)
      .Field("SceneName", &Loading::SceneName);
}

}  // namespace

void RegisterScreenContentTypes(engine::ComponentRegistry& registry) {
  registry.AddComponentType<BaseUI>("BaseUI");
  registry.AddComponentType<UIManager>("UIManager")
      .Field("StaticLayer", &UIManager::StaticLayer)
      .Field("EffectLayer", &UIManager::EffectLayer)
      .Field("DynamicLayer", &UIManager::DynamicLayer)
      .Field("MoneyTemplate", &UIManager::MoneyTemplate)
      .Field("GetMoneyEffect", &UIManager::GetMoneyEffect)
      .Field("FlashTemplate", &UIManager::FlashTemplate)
      .Field("GateTextTemplate", &UIManager::GateTextTemplate)
      .Validate([](const UIManager& manager, engine::ReadContext& ctx, const std::string& pointer) {
        CheckScreensOfManager(ctx, pointer);
        const engine::TemplatePtr& label = manager.GetMoneyEffect;
        if (label && label->isReady() && !label->RootComponent<engine::Text>()) {
          ctx.Error(pointer + "/GetMoneyEffect",
                    "the root of templates/" + label->name() + ".json has no Text for the amount");
        }
      });
  registry.AddComponentType<Toast>("Toast");
  registry.AddComponentType<UIFade>("UIFade");

  // The run HUD and the saw shop.
  registry.AddComponentType<UIParkour, BaseUI>("UIParkour")
      .Field("MoneyText", &UIParkour::MoneyText)
      .Field("LevelText", &UIParkour::LevelText)
      .Field("MoneyIcon", &UIParkour::MoneyIcon)
      .Field("ProgressFill", &UIParkour::ProgressFill)
      .Field("DragHint", &UIParkour::DragHint)
      .Field("DragHand", &UIParkour::DragHand)
      .Field("DragReach", &UIParkour::DragReach)
      .Field("DragSeconds", &UIParkour::DragSeconds)
      .Method("ShowUISetting", &UIParkour::ShowUISetting);
  registry.AddComponentType<UISawOption>("UISawOption")
      .Field("img", &UISawOption::img)
      .Field("CostText", &UISawOption::CostText)
      .Field("ActiveBtn", &UISawOption::ActiveBtn)
      .Field("InActiveBtn", &UISawOption::InActiveBtn)
      .Field("EnableADBtn", &UISawOption::EnableADBtn)
      .Field("ADBtn", &UISawOption::ADBtn);
  registry.AddComponentType<UISelectSaw, BaseUI>("UISelectSaw")
      .Field("OptionsRoot", &UISelectSaw::OptionsRoot)
      .Field("Options", &UISelectSaw::Options)
      .Field("TapHint", &UISelectSaw::TapHint)
      .Field("TapPulse", &UISelectSaw::TapPulse)
      .Field("TapPulseSeconds", &UISelectSaw::TapPulseSeconds)
      .Method("OnPointerDown", &UISelectSaw::OnPointerDown)
      .Validate([](const UISelectSaw& shop, engine::ReadContext& ctx, const std::string& pointer) {
        CheckShopOffers(ctx, pointer + "/Options", shop.Options.size());
      });
  registry.AddComponentType<CommonButton>("CommonButton")
      .Field("ActiveBtn", &CommonButton::ActiveBtn)
      .Field("ActiveCostText", &CommonButton::ActiveCostText)
      .Field("InActiveBtn", &CommonButton::InActiveBtn)
      .Field("InActiveCostText", &CommonButton::InActiveCostText)
      .Field("EnableADBtn", &CommonButton::EnableADBtn)
      .Field("ADBtn", &CommonButton::ADBtn);

  RegisterEndScreenTypes(registry);
}
