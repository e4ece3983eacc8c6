#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/color.h"
#include "engine/base/shelf_packer.h"

namespace engine {

// Sprites packed into one square RGBA image that the drawing side uploads as one texture, so
// that every world sprite draws from it in one call. Colours are stored premultiplied by alpha
// (their smaller mip levels then keep no dark fringes). Built on the CPU; starts over when full.
class SpriteSheet {
 public:
  static constexpr int kSize = 1024;

  struct Entry {
    glm::vec2 uvMin{0.0f};  // the sprite's bottom-left corner
    glm::vec2 uvMax{0.0f};
  };

  explicit SpriteSheet(int padding);

  // The sprite's place, copying it in on first use; nullptr for a sprite larger than the sheet.
  // May start the sheet over (see generation()).
  const Entry* Find(const SpritePtr& sprite);

  // kSize × kSize colours, bottom row first.
  const std::vector<Color32>& pixels() const { return m_pixels; }
  size_t spriteCount() const { return m_entries.size(); }
  // Rises with every change to pixels().
  uint64_t version() const { return m_version; }
  // Rises when the sheet starts over; entries handed out before are stale then.
  uint64_t generation() const { return m_generation; }

 private:
  struct Placed {
    std::weak_ptr<const Sprite> sprite;  // tells a new sprite at a reused address apart
    Entry entry;
  };
  void Clear();

  ShelfPacker m_packer;
  std::vector<Color32> m_pixels;
  std::map<const Sprite*, Placed> m_entries;
  uint64_t m_version = 1;
  uint64_t m_generation = 1;
};

}  // namespace engine
