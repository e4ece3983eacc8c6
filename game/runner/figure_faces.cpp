/*
 * Keeps the height of each cell's cube in one flat array and works out from it which sides are
 * covered. Stand fills a cell; Leave empties it and lists the neighbours that lost cover, so a
 * caller can ask HiddenFaces again for just those. Both apply the same cover rule and must change
 * together, or sides could stay hidden after their cover has gone.
 */
#include "game/runner/figure_faces.h"

#include <cmath>
#include <limits>

namespace {

// NaN leaves every real height usable, zero included, but it must be tested with isnan because it
// never equals itself.
constexpr float kEmpty = std::numeric_limits<float>::quiet_NaN();
constexpr int kSides = 6;  // +x, −x, +y, −y, +z, −z: the order of the CubeFace bits
constexpr int kPlusY = 2;
constexpr int kMinusY = 3;

}  // namespace

FigureFaces::FigureFaces(int columns, int layers, int rows)
    : m_columns(columns),
      m_layers(layers),
      m_rows(rows),
      m_tops(static_cast<size_t>(columns) * static_cast<size_t>(layers) * static_cast<size_t>(rows),
             kEmpty) {}

int FigureFaces::CellOf(int column, int layer, int row) const {
  // Columns run fastest: in a 4 × 3 × 2 figure, column 1, layer 2, row 1 is (1 · 3 + 2) · 4 + 1 =
  // 21.
  return (row * m_layers + layer) * m_columns + column;
}

bool FigureFaces::standing(int cell) const {
  return !std::isnan(m_tops[static_cast<size_t>(cell)]);
}

void FigureFaces::Stand(int cell, float top) {
  m_tops[static_cast<size_t>(cell)] = top;
}

void FigureFaces::Leave(int cell, std::vector<int>& uncovered) {
  uncovered.clear();
  if (!standing(cell)) return;
  const float top = m_tops[static_cast<size_t>(cell)];
  m_tops[static_cast<size_t>(cell)] = kEmpty;
  for (int side = 0; side < kSides; ++side) {
    const int n = Neighbour(cell, side);
    if (n < 0 || !standing(n)) continue;
    // A side neighbour lost cover only if this cube reached as high as it does.
    const bool wasCovering =
        side == kPlusY || side == kMinusY || top >= m_tops[static_cast<size_t>(n)];
    if (wasCovering) uncovered.push_back(n);
  }
}

uint8_t FigureFaces::HiddenFaces(int cell) const {
  const float top = m_tops[static_cast<size_t>(cell)];
  uint8_t hidden = 0;
  for (int side = 0; side < kSides; ++side) {
    const int n = Neighbour(cell, side);
    bool covered;
    if (n < 0) {
      covered = side == kMinusY;  // the ground
    } else if (!standing(n)) {
      covered = false;
    } else {
      // Equal tops hide both touching sides; a cube of height 0.5 beside one of 1 has its own side
      // hidden but leaves the taller one's visible.
      covered = side == kPlusY || side == kMinusY || m_tops[static_cast<size_t>(n)] >= top;
    }
    if (covered) hidden = static_cast<uint8_t>(hidden | (1u << side));
  }
  return hidden;
}

int FigureFaces::Neighbour(int cell, int side) const {
  const int column = cell % m_columns;
  const int layer = (cell / m_columns) % m_layers;
  const int row = cell / (m_columns * m_layers);
  // The edge tests stop an index from wrapping, as the last column's cell + 1 belongs to the next
  // layer or row.
  switch (side) {
    case 0:
      return column + 1 < m_columns ? cell + 1 : -1;
    case 1:
      return column > 0 ? cell - 1 : -1;
    case 2:
      return layer + 1 < m_layers ? cell + m_columns : -1;
    case 3:
      return layer > 0 ? cell - m_columns : -1;
    case 4:
      return row + 1 < m_rows ? cell + m_columns * m_layers : -1;
    default:
      return row > 0 ? cell - m_columns * m_layers : -1;
  }
}
