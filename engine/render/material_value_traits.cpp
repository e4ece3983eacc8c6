/*
 * Converts materials to and from JSON. Reading works on a copy of the target and assigns it back
 * only when nothing failed, so content overlays what the material already holds and a bad entry
 * leaves it unchanged. Writing gives the main colour, all the colours and the emission in the
 * shape the reader takes.
 */
#include "engine/render/material_value_traits.h"

namespace engine::detail {

bool ReadMaterial(const Json& value, Material& out, ReadContext& ctx, const std::string& pointer) {
  if (!value.is_object()) {
    return ctx.Error(pointer,
                     "expected a material {\"main\": ..., \"colors\": {...}, "
                     "\"emission\": ...}, got " +
                         DescribeJson(value));
  }
  Material result = out;
  // The loops go on after an error, so that one read can report several.
  bool ok = true;
  for (const auto& [key, entry] : value.items()) {
    const std::string keyPointer = pointer + "/" + PointerToken(key);
    // "main" waits until the loop is over, since it may name a colour that a later "colors" entry
    // adds.
    if (key == "//" || key == "main") continue;
    if (key == "emission") {
      Color emission;
      if (ReadColor(entry, emission, ctx, keyPointer)) {
        result.SetEmission(emission);
      } else {
        ok = false;
      }
    } else if (key == "colors") {
      if (!entry.is_object()) {
        ok = ctx.Error(keyPointer,
                       "expected an object of colour properties such as "
                       "{\"_Color\": \"#FFFFFF\"}, got " +
                           DescribeJson(entry));
        continue;
      }
      // Colours merge by name: {"_SColor": ...} read over a default material keeps the white
      // "_Color" and leaves two colours.
      for (const auto& [property, colorValue] : entry.items()) {
        const std::string propertyPointer = keyPointer + "/" + PointerToken(property);
        Color color;
        if (!ReadColor(colorValue, color, ctx, propertyPointer)) {
          ok = false;
          continue;
        }
        const Material::PropertyId id = Material::PropertyToID(property);
        // Only a new property counts against the limit. With four held, recolouring one of them
        // still works, while a fifth name is reported and skipped.
        if (!result.HasColor(id) && result.colorCount() >= Material::kMaxColorProperties) {
          ok = ctx.Error(propertyPointer, "a material holds at most " +
                                              std::to_string(Material::kMaxColorProperties) +
                                              " colour properties");
          continue;
        }
        result.SetColor(id, color);
      }
    } else {
      ok = ctx.Error(keyPointer, "unknown material key '" + key + "' (main, colors, emission)");
    }
  }
  if (value.contains("main")) {
    const Json& main = value["main"];
    if (!main.is_string()) {
      ok = ctx.Error(pointer + "/main",
                     "expected the name of a colour property, got " + DescribeJson(main));
    } else if (!result.HasColor(main.get<std::string>())) {
      ok = ctx.Error(pointer + "/main", "main colour '" + main.get<std::string>() +
                                            "' is not among the material's colours");
    } else {
      result.SetMainColorProperty(Material::PropertyToID(main.get<std::string>()));
    }
  }
  if (ok) out = result;
  return ok;
}

Json WriteMaterial(const Material& material) {
  Json colors = Json::object();
  for (int i = 0; i < material.colorCount(); ++i) {
    const Color c = material.colorAt(i);
    // Keyed by name, because an id means something only within the running process.
    colors[Material::PropertyName(material.colorIdAt(i))] = Json::array({c.r, c.g, c.b, c.a});
  }
  const Color e = material.emission();
  return Json{{"main", Material::PropertyName(material.mainColorProperty())},
              {"colors", colors},
              {"emission", Json::array({e.r, e.g, e.b, e.a})}};
}

}  // namespace engine::detail
