#include "game/screens/screen_content_types.h"

#include "engine/assets/component_registry.h"
#include "game/screens/base_ui.h"
#include "game/screens/screen_checks.h"
#include "game/screens/toast.h"
#include "game/screens/ui_fade.h"
#include "game/screens/ui_manager.h"

void RegisterScreenContentTypes(engine::ComponentRegistry& registry) {
  registry.AddComponentType<BaseUI>("BaseUI");
  registry.AddComponentType<UIManager>("UIManager")
      .Field("StaticLayer", &UIManager::StaticLayer)
      .Field("EffectLayer", &UIManager::EffectLayer)
      .Field("DynamicLayer", &UIManager::DynamicLayer)
      .Validate([](const UIManager&, engine::ReadContext& ctx, const std::string& pointer) {
        CheckScreensOfManager(ctx, pointer);
      });
  registry.AddComponentType<Toast>("Toast");
  registry.AddComponentType<UIFade>("UIFade");
}
