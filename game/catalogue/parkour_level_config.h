#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/assets/template.h"

// What a placement creates. Values are fixed; a value outside them creates nothing.
enum class PlacementType : int32_t {
  Wall = 0,
  WallGroup = 1,
  PixelObject = 2,
  Roadblock = 3,
  EndPoint = 4,
  RainbowWall = 5,
};

// One track piece of a level. Only the fields of its own type are read.
struct Placement {
  PlacementType type = PlacementType::Wall;
  glm::vec3 position{0.0f};
  engine::TemplatePtr wall;
  int32_t wallNum = 0;
  float wallRatio = 1.0f;
  bool wallMoveAble = false;
  glm::vec3 wallMoveTarget{0.0f};
  float wallMoveTime = 1.0f;
  engine::TemplatePtr wallGroup;
  engine::TemplatePtr pixel;
  engine::TemplatePtr roadblock;
  bool roadblockMoveAble = false;
  glm::vec3 roadblockMoveTarget{0.0f};
  float roadblockMoveTime = 1.0f;
  engine::TemplatePtr EndPoint;
  engine::TemplatePtr RainbowWall;
};

// The template a placement creates: the field of its own type (nullptr for an unknown type).
inline const engine::TemplatePtr* PlacedTemplate(const Placement& p) {
  switch (p.type) {
    case PlacementType::Wall:
      return &p.wall;
    case PlacementType::WallGroup:
      return &p.wallGroup;
    case PlacementType::PixelObject:
      return &p.pixel;
    case PlacementType::Roadblock:
      return &p.roadblock;
    case PlacementType::EndPoint:
      return &p.EndPoint;
    case PlacementType::RainbowWall:
      return &p.RainbowWall;
  }
  return nullptr;
}

// One level: the scene to load and the pieces to create, in creation order.
struct ParkourLevel {
  std::string SceneName;
  std::vector<Placement> PlacementList;
};

// The level catalogue (content/data/levels.json): the levels in play order.
struct ParkourLevelConfig {
  std::vector<ParkourLevel> resources;
};
