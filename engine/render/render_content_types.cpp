#include "engine/render/render_content_types.h"

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_value_traits.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void RegisterRenderContentTypes(ComponentRegistry& registry) {
  registry.AddEnum<PrimitiveMesh>("PrimitiveMesh", {{"cube", PrimitiveMesh::Cube},
                                                    {"cylinder", PrimitiveMesh::Cylinder},
                                                    {"sphere", PrimitiveMesh::Sphere},
                                                    {"capsule", PrimitiveMesh::Capsule},
                                                    {"plane", PrimitiveMesh::Plane},
                                                    {"quad", PrimitiveMesh::Quad}});
  registry.AddComponentType<MeshDrawer>("MeshDrawer")
      .Field("mesh", &MeshDrawer::mesh)
      .Field("material", &MeshDrawer::material);

  registry.AddEnum<QuadFacing>(
      "QuadFacing", {{"Transform", QuadFacing::Transform}, {"Camera", QuadFacing::Camera}});
  registry.AddComponentType<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("preserveAspect", &SpriteRenderer::preserveAspect)
      .Field("facing", &SpriteRenderer::facing)
      .Validate([](const SpriteRenderer& s, ReadContext& ctx, const std::string& pointer) {
        if (!(s.size.x >= 0.0f && s.size.y >= 0.0f)) {
          ctx.Error(pointer + "/size", "a sprite's size cannot be negative");
        }
      });
  // The alignment names (TextAnchor) are registered with the UI's types.
  registry.AddComponentType<TextRenderer>("TextRenderer")
      .Field("text", &TextRenderer::text)
      .Field("fontSize", &TextRenderer::fontSize)
      .Field("color", &TextRenderer::color)
      .Field("alignment", &TextRenderer::alignment)
      .Field("wrapWidth", &TextRenderer::wrapWidth)
      .Field("facing", &TextRenderer::facing)
      .Validate([](const TextRenderer& t, ReadContext& ctx, const std::string& pointer) {
        if (!(t.fontSize > 0.0f && t.fontSize <= 1000.0f)) {
          ctx.Error(pointer + "/fontSize", "the font size must be above 0 and at most 1000");
        }
        if (!(t.wrapWidth >= 0.0f)) {
          ctx.Error(pointer + "/wrapWidth", "the wrap width cannot be negative");
        }
      });

  registry.AddComponentType<TrailRenderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("width", &TrailRenderer::width)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("material", &TrailRenderer::material);

  registry.AddEnum<ParticleShape>("ParticleShape", {{"Sphere", ParticleShape::Sphere},
                                                    {"Cone", ParticleShape::Cone},
                                                    {"Box", ParticleShape::Box}});
  registry.AddComponentType<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playWhenEnabled", &ParticleSystem::playWhenEnabled)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Validate([](const ParticleSystem& p, ReadContext& ctx, const std::string& pointer) {
        if (p.maxParticles < 0 || p.burstCount < 0 || p.rateOverTime < 0.0f) {
          ctx.Error(pointer, "particle counts and rates cannot be negative");
        }
      });

  registry.AddComponentType<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Validate([](const Camera& c, ReadContext& ctx, const std::string& pointer) {
        if (c.fieldOfView <= 0.0f || c.fieldOfView >= 180.0f) {
          ctx.Error(pointer + "/fieldOfView",
                    "the field of view must lie between 0 and 180 degrees");
        }
        if (c.nearClipPlane <= 0.0f || c.farClipPlane <= c.nearClipPlane) {
          ctx.Error(pointer, "the clip planes need 0 < nearClipPlane < farClipPlane");
        }
      });

  registry.AddEnum<LightType>("LightType", {{"Directional", LightType::Directional}});
  registry.AddComponentType<Light>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("ambient", &Light::ambient);
}

}  // namespace engine
