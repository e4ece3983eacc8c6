#include "game/runner/figure_faces.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_drawer.h"

namespace {

using engine::kFaceMinusX;
using engine::kFaceMinusY;
using engine::kFaceMinusZ;
using engine::kFacePlusX;
using engine::kFacePlusY;
using engine::kFacePlusZ;

// A full 3 × 3 × 3 block.
FigureFaces FullBlock() {
  FigureFaces faces(3, 3, 3);
  for (int cell = 0; cell < faces.cellCount(); ++cell) {
    // Cells count columns first, then layers, then rows, so (cell / 3) % 3 is the layer. Cell 14
    // gives 4 % 3 = layer 1, whose cubes reach up to 2.
    faces.Stand(cell, static_cast<float>((cell / 3) % 3) + 1.0f);
  }
  return faces;
}

TEST(FigureFaces, ABlocksCubesHideTheSidesTheyShareAndTheGroundHidesTheUndersides) {
  const FigureFaces faces = FullBlock();
  struct Case {
    int column, layer, row;
    uint8_t hidden;
  };
  const uint8_t all = engine::kAllCubeFaces;
  // A face is hidden where a neighbour or the ground touches it: corner (2, 2, 2) hides its three
  // inner faces, and corner (0, 0, 0) hides its three inner faces and its underside.
  for (const Case& c : {
           Case{1, 1, 1, all},
           Case{1, 0, 1, all},  // the ground under it
           Case{1, 2, 1, static_cast<uint8_t>(all & ~kFacePlusY)},
           Case{0, 1, 1, static_cast<uint8_t>(all & ~kFaceMinusX)},
           Case{2, 2, 2, static_cast<uint8_t>(kFaceMinusX | kFaceMinusY | kFaceMinusZ)},
           Case{0, 0, 0, static_cast<uint8_t>(kFacePlusX | kFacePlusY | kFacePlusZ | kFaceMinusY)},
       }) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.layer << "," << c.row);
    EXPECT_EQ(faces.HiddenFaces(faces.CellOf(c.column, c.layer, c.row)), c.hidden);
  }
}

TEST(FigureFaces, ACubeLeavingUncoversItsNeighboursSidesAndTheyShowThem) {
  FigureFaces faces = FullBlock();
  const int centre = faces.CellOf(1, 1, 1);
  std::vector<int> uncovered;
  faces.Leave(centre, uncovered);
  EXPECT_FALSE(faces.standing(centre));
  // Both lists are sorted because the order in which Leave reports neighbours does not matter.
  std::sort(uncovered.begin(), uncovered.end());
  std::vector<int> around = {faces.CellOf(0, 1, 1), faces.CellOf(2, 1, 1), faces.CellOf(1, 0, 1),
                             faces.CellOf(1, 2, 1), faces.CellOf(1, 1, 0), faces.CellOf(1, 1, 2)};
  std::sort(around.begin(), around.end());
  EXPECT_EQ(uncovered, around);
  // Each already showed its outer side; now the one towards the hole shows too.
  EXPECT_EQ(faces.HiddenFaces(faces.CellOf(0, 1, 1)),
            engine::kAllCubeFaces & ~(kFacePlusX | kFaceMinusX));
  EXPECT_EQ(faces.HiddenFaces(faces.CellOf(1, 2, 1)),
            engine::kAllCubeFaces & ~(kFaceMinusY | kFacePlusY));

  // Leaving twice changes nothing more.
  faces.Leave(centre, uncovered);
  // The list still held the six neighbours of the first call, so this also shows that Leave clears
  // it.
  EXPECT_TRUE(uncovered.empty());
}

TEST(FigureFaces, ASideNeighbourCoversASideOnlyWhenItReachesAsHigh) {
  // One layer of single cubes at different heights, as a flat figure raises them.
  FigureFaces faces(3, 1, 1);
  faces.Stand(faces.CellOf(0, 0, 0), 1.13f);
  faces.Stand(faces.CellOf(1, 0, 0), 1.14f);
  faces.Stand(faces.CellOf(2, 0, 0), 1.14f);
  // The neighbour at 1.14 covers this cube of 1.13, but not the other way round: the middle cube
  // keeps its side towards the lower one visible. Equal heights cover each other.
  EXPECT_EQ(faces.HiddenFaces(faces.CellOf(0, 0, 0)), kFacePlusX | kFaceMinusY);
  EXPECT_EQ(faces.HiddenFaces(faces.CellOf(1, 0, 0)), kFacePlusX | kFaceMinusY);
  EXPECT_EQ(faces.HiddenFaces(faces.CellOf(2, 0, 0)), kFaceMinusX | kFaceMinusY);

  // The lower cube covered nothing of the middle one, so its leaving uncovers only that one.
  std::vector<int> uncovered;
  faces.Leave(faces.CellOf(0, 0, 0), uncovered);
  EXPECT_TRUE(uncovered.empty());
  faces.Leave(faces.CellOf(2, 0, 0), uncovered);
  EXPECT_EQ(uncovered, std::vector<int>{faces.CellOf(1, 0, 0)});
  // With both neighbours gone, only the ground still hides a face.
  EXPECT_EQ(faces.HiddenFaces(faces.CellOf(1, 0, 0)), kFaceMinusY);
}

}  // namespace
