#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "engine/assets/template.h"
#include "engine/base/color.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_singleton.h"

class BaseUI;

// Opens the screens by name under its three layers and places toasts. Its object, with the
// layers and every open screen beneath them, survives scene loads. Each screen exists at most
// once: opening an open one does nothing, and a screen closes itself (HideUI, then destroy).
// Once one is placed, the placed manager opens the screens the player group asks for.
class UIManager : public engine::SceneSingleton<UIManager> {
 public:
  engine::Ref<engine::SceneObject> StaticLayer;   // screens that stay up for a whole scene
  engine::Ref<engine::SceneObject> EffectLayer;   // floating effects
  engine::Ref<engine::SceneObject> DynamicLayer;  // screens that come and go
  engine::TemplatePtr MoneyTemplate;              // one coin of a coin burst
  engine::TemplatePtr GetMoneyEffect;             // the floating "+ $" label, a Text on its root
  engine::TemplatePtr FlashTemplate;              // a gate's flash: an Image over the whole screen
  engine::TemplatePtr GateTextTemplate;  // a gate's effect: an Image pill with a Text beneath

  void Start() override;

  void ShowUIParkour();
  void ShowUISelectSaw();
  void ShowUILose();
  void ShowUIWin();
  void ShowUISetting();
  void ShowUIPinBall();

  // Forgets the open screen `name`; destroys nothing. An unknown name is ignored.
  static void HideUI(const std::string& name);
  // Floats a "Toast" with `content` up from the middle of the manager's canvas for a second.
  static void ShowToast(const std::string& content);

  // Money effects; none of them changes the money. A burst is 30 coins that scatter up to 150
  // units around the start in half a second, then shrink away in 0.2 seconds; they hang under
  // the manager, so a burst outlives a scene change.
  static void ShowMoneyEffect();                      // from the centre of the screen
  static void ShowMoneyEffect(const glm::vec3& pos);  // from a world position
  // "+ $" and the short form of `money`, rising 50 units from `pos` over a second.
  static void GetMoney(const glm::vec3& pos, double money);
  // A taken gate, on the static layer over the HUD: the flash's image takes `color` (keeping
  // its authored alpha) and fades out; the pill, tinted `color`, shows `text` and floats up
  // from `pos` (pixels) while it fades. An empty text floats nothing.
  static void ShowGateEffect(const glm::vec3& pos, const std::string& text, engine::Color color);

  // The open screens by name, for the whole process. A screen destroyed without HideUI
  // reads as empty here and counts as closed.
  static const std::map<std::string, engine::Ref<BaseUI>>& UIList();

 protected:
  void OnAttach() override;

 private:
  // Opens `name` under `parent` unless it is open: creates it, calls Show, records it.
  static void ShowUI(const std::string& name, engine::SceneObject* parent);
  // The screen component of a new copy of template `name` under `parent`; nullptr, with one
  // log line and nothing created, when the template is missing or its root is no screen.
  static BaseUI* CreateUI(const std::string& name, engine::SceneObject* parent);
};
