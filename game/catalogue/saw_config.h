#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/template.h"

// One saw model. The game names a model by its index in SawConfig::resources, never by `id`.
struct SawItem {
  int32_t id = 0;
  std::string Remark;
  float MoveSpeed = 0.3f;
  float Attack = 1.0f;
  uint64_t Price = 100;
  float RotationSpeed = 0.0f;  // seconds for one full turn
  engine::SpritePtr Icon;
  engine::SpritePtr WallIcon;
  engine::TemplatePtr Platform;
  std::vector<engine::TemplatePtr>
      BladeList;  // entry k: the blade at length step k, shortest first
};

// The saw catalogue (content/data/saws.json). Model 0 is the one every run starts with.
struct SawConfig {
  std::vector<SawItem> resources;
};

// The saw a runner group or a spawner uses now; made at run time, owned by its maker.
struct SawInfo {
  int32_t id = 0;
  int32_t bladeId = 0;
  int32_t bladeNum = 0;
  std::optional<SawItem> detail;  // none until the maker fetches a copy with GetSawItem
};
