#pragma once

#include <algorithm>

namespace engine {

// Places rectangles in rows (shelves) inside a square of `size` pixels, each kept `padding`
// pixels from its neighbours and the edges. Good enough for glyphs and small sprites, which
// come in similar heights.
class ShelfPacker {
 public:
  ShelfPacker(int size, int padding) : m_size(size), m_padding(padding) { Clear(); }

  int size() const { return m_size; }

  // The top-left corner of a free `width` × `height` place; false when the square is full.
  bool Place(int width, int height, int& x, int& y) {
    if (width + 2 * m_padding > m_size || height + 2 * m_padding > m_size) return false;
    if (m_x + width + m_padding > m_size) {
      m_x = m_padding;
      m_y += m_rowHeight + m_padding;
      m_rowHeight = 0;
    }
    if (m_y + height + m_padding > m_size) return false;
    x = m_x;
    y = m_y;
    m_x += width + m_padding;
    m_rowHeight = std::max(m_rowHeight, height);
    return true;
  }

  void Clear() {
    m_x = m_padding;
    m_y = m_padding;
    m_rowHeight = 0;
  }

 private:
  int m_size;
  int m_padding;
  int m_x = 0;
  int m_y = 0;
  int m_rowHeight = 0;
};

}  // namespace engine
