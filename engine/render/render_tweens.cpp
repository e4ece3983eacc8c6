/*
 * Animates one colour property by giving the general tween a getter and a setter that carry the
 * colour as a vec4.
 */
#include "engine/render/render_tweens.h"

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine::Tweens {

TweenHandle MaterialColor(Component& owner, Material& material, engine::Color to, float duration,
                          std::string_view property) {
  const Material::PropertyId id =
      property.empty() ? material.mainColorProperty() : Material::PropertyToID(property);
  // Both lambdas keep this bare pointer, so the material has to live as long as the owner.
  Material* target = &material;
  return To(
      Ref<Object>(&owner), [target, id] { return target->GetColor(id).ToVec4(); },
      [target, id](glm::vec4 value) { target->SetColor(id, engine::Color::FromVec4(value)); },
      to.ToVec4(), duration);
}

}  // namespace engine::Tweens
