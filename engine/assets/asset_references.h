#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/picture.h"
#include "engine/assets/sound.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"

namespace engine {

class ReadContext;

// Resolve {"template": ...}, {"sprite": ...}, {"picture": ...}, {"sound": ...} and {"data": ...}
// values while a file is read: the named asset is loaded (once) through the context's store. Null,
// with the problem reported against the referring file, when it is missing or broken.
TemplatePtr ReferenceTemplate(ReadContext& ctx, std::string_view name, const std::string& pointer);
SpritePtr ReferenceSprite(ReadContext& ctx, std::string_view name, const std::string& pointer);
PicturePtr ReferencePicture(ReadContext& ctx, std::string_view name, const std::string& pointer);
SoundPtr ReferenceSound(ReadContext& ctx, std::string_view name, const std::string& pointer);
std::shared_ptr<const void> ReferenceData(ReadContext& ctx, std::string_view name,
                                          const std::string& pointer, std::type_index wanted);
// The name a loaded data asset was loaded under, for writing references back ("" if unknown).
std::string DataNameOf(const void* data);

}  // namespace engine
