#pragma once

#include <cstdint>
#include <vector>

// Which sides of a figure's standing cubes a neighbour covers, so that they need not be drawn.
// Cells run columns × layers × rows along the figure's x, y and z. A cell's `top` is the height
// its cube reaches (in cube heights): a side neighbour covers a side only when it reaches at
// least as high. The undersides of the lowest layer face the ground, which hides them from
// anywhere above it.
class FigureFaces {
 public:
  FigureFaces() = default;
  FigureFaces(int columns, int layers, int rows);

  int cellCount() const { return static_cast<int>(m_tops.size()); }
  int CellOf(int column, int layer, int row) const;
  bool standing(int cell) const;

  void Stand(int cell, float top);
  // Takes the cell's cube out; `uncovered` gets the standing neighbours whose sides it covered.
  void Leave(int cell, std::vector<int>& uncovered);

  // CubeFace bits of the standing cube in `cell`.
  uint8_t HiddenFaces(int cell) const;

 private:
  int Neighbour(int cell, int side) const;  // -1 past the edge

  int m_columns = 0;
  int m_layers = 0;
  int m_rows = 0;
  std::vector<float> m_tops;  // NaN where nothing stands
};
