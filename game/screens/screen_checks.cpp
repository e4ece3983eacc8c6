#include "game/screens/screen_checks.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/prototype.h"
#include "engine/assets/read_context.h"
#include "engine/ui/text.h"
#include "game/catalogue/saw_config.h"
#include "game/level/catalogue_checks.h"
#include "game/screens/base_ui.h"
#include "game/screens/toast.h"
#include "game/screens/ui_dict.h"

namespace {

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, and classes
// derived from T also match.
template <class T>
bool IsA(const engine::Component& component) {
  return dynamic_cast<const T*>(&component) != nullptr;
}

// Searches all nodes of the template, not just the root, so the toast's label may sit on a child
// object.
bool HasText(const engine::Template& source) {
  for (const engine::detail::PrototypeNode& node : source.prototype().nodes) {
    for (const engine::detail::PrototypeComponent& component : node.components) {
      if (component.data && IsA<engine::Text>(*component.data)) return true;
    }
  }
  return false;
}

}  // namespace

void CheckScreenTemplate(engine::ReadContext& ctx, const std::string& pointer,
                         const std::string& name) {
  engine::AssetStore* store = ctx.store();
  if (!store) return;
  const std::string file = "templates/" + name + ".json";
  // Asked before the template is referenced, so that a missing file gets this message and the
  // function stops.
  if (!store->HasTemplate(name)) {
    ctx.Error(pointer, "the screen " + name + " has no template: there is no " + file);
    return;
  }
  const engine::TemplatePtr source = store->ReferenceTemplate(ctx, name, pointer);
  // A template still being read (one that leads back here) is checked when it is done.
  if (!source || !source->isReady()) return;
  const engine::TypeInfo* own = ctx.registry().Find(name);
  const engine::TypeInfo* screen = ctx.registry().Find<BaseUI>();
  // A name registered as a class derived from BaseUI needs that very class on the root: for
  // "UIWin", a root with a different screen component is reported. A name without such a class
  // falls to the looser branch, where any BaseUI will do.
  if (own && own->isInstance && screen && own->IsA(*screen)) {
    if (!source->FindRootComponent(own->isInstance)) {
      ctx.Error(pointer, "the root of " + file + " has no " + name + " screen component");
    }
  } else if (!source->RootComponent<BaseUI>()) {
    ctx.Error(pointer,
              "the root of " + file + " has no screen component (one derived from BaseUI)");
  }
}

void CheckToastTemplate(engine::ReadContext& ctx, const std::string& pointer) {
  engine::AssetStore* store = ctx.store();
  if (!store) return;
  if (!store->HasTemplate("Toast")) {
    ctx.Error(pointer, "toasts need their template: there is no templates/Toast.json");
    return;
  }
  const engine::TemplatePtr source = store->ReferenceTemplate(ctx, "Toast", pointer);
  if (!source || !source->isReady()) return;
  if (!source->RootComponent<Toast>()) {
    ctx.Error(pointer, "the root of templates/Toast.json has no Toast component");
  } else if (!HasText(*source)) {
    ctx.Error(pointer, "templates/Toast.json has no Text to show the message in");
  }
}

void CheckScreensOfManager(engine::ReadContext& ctx, const std::string& pointer) {
  engine::AssetStore* store = ctx.store();
  if (!store) return;
  CheckToastTemplate(ctx, pointer);
  for (const char* name : UIDict::All) {
    // A listed screen without a template is passed over here, whereas a direct call to
    // CheckScreenTemplate reports it. The toast gets no such allowance.
    if (store->HasTemplate(name)) CheckScreenTemplate(ctx, pointer, name);
  }
}

void CheckShopOffers(engine::ReadContext& ctx, const std::string& pointer, size_t offers) {
  engine::AssetStore* store = ctx.store();
  if (!store) return;
  // A catalogue still loading (one that leads back here) or a broken one is reported on its own.
  const auto saws = store->LoadData<SawConfig>(kSawCatalogueName);
  if (!saws || saws->resources.empty()) return;
  const size_t offerable = saws->resources.size() - 1;
  if (offers <= offerable) return;
  ctx.Error(pointer, std::to_string(offers) + " offers, but data/" + kSawCatalogueName +
                         ".json has " + std::to_string(offerable) +
                         " models after the first (offer i shows model i + 1): give at most " +
                         std::to_string(offerable));
}
