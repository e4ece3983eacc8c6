/*
 * Pairs a name with a picture and forwards size queries to that picture; the accessors dereference
 * it unchecked, so a sprite has to be constructed with a non-null one.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/picture.h"

namespace engine {

// An image for the UI, loaded from sprites/NAME.png.
class Sprite {
 public:
  Sprite(std::string name, PicturePtr picture)
      : m_name(std::move(name)), m_picture(std::move(picture)) {}

  const std::string& name() const { return m_name; }
  const Picture& picture() const { return *m_picture; }
  int width() const { return m_picture->width(); }
  int height() const { return m_picture->height(); }

 private:
  std::string m_name;
  PicturePtr m_picture;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
