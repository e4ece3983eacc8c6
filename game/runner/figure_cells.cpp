#include "game/runner/figure_cells.h"

#include "engine/render/mesh_drawer.h"

void FigureCells::CubeLeft(int cell) {
  if (cell < 0 || cell >= m_faces.cellCount() || m_renderers.empty()) return;
  if (engine::MeshDrawer* renderer = m_renderers[static_cast<size_t>(cell)].Get())
    renderer->hiddenFaces = 0;
  m_renderers[static_cast<size_t>(cell)] = nullptr;
  m_faces.Leave(cell, m_uncovered);
  for (const int n : m_uncovered) {
    if (engine::MeshDrawer* renderer = m_renderers[static_cast<size_t>(n)].Get())
      renderer->hiddenFaces = m_faces.HiddenFaces(n);
  }
}

void FigureCells::StartGrid(int columns, int layers, int rows, bool showEarlierCubes) {
  if (showEarlierCubes) {
    for (const engine::Ref<engine::MeshDrawer>& ref : m_renderers) {
      if (engine::MeshDrawer* renderer = ref.Get()) renderer->hiddenFaces = 0;
    }
  }
  m_faces = FigureFaces(columns, layers, rows);
  m_renderers.assign(static_cast<size_t>(m_faces.cellCount()), nullptr);
}

int FigureCells::Stand(int column, int layer, int row, float top, engine::MeshDrawer& renderer) {
  const int cell = m_faces.CellOf(column, layer, row);
  m_faces.Stand(cell, top);
  m_renderers[static_cast<size_t>(cell)] = &renderer;
  return cell;
}

void FigureCells::HideSharedFaces() {
  for (int cell = 0; cell < m_faces.cellCount(); ++cell) {
    if (engine::MeshDrawer* renderer = m_renderers[static_cast<size_t>(cell)].Get())
      renderer->hiddenFaces = m_faces.HiddenFaces(cell);
  }
}

void FigureCells::ForgetCubes() {
  m_renderers.clear();
}
