#pragma once

#include <ostream>
#include <vector>

#include "engine/assets/content_problem.h"

namespace engine {

class AssetStore;

struct ContentReport {
  int scenes = 0;  // loaded without problems
  int templates = 0;
  int pictures = 0;
  int sprites = 0;
  int sounds = 0;
  int dataAssets = 0;
  std::vector<ContentProblem> problems;  // errors and warnings, in the order met

  int errorCount() const;
  bool ok() const { return errorCount() == 0; }
  // Warnings as "warning: FILE: /pointer: text", then either the errors one a line or
  // "content OK: N scenes, M templates, K pictures, S sprites, A sounds, D data assets".
  void Print(std::ostream& out) const;
};

// Loads project.json and every scene, template, data asset, picture, sprite and sound of the
// store's content, which resolves every reference and call in them.
ContentReport CheckContent(AssetStore& store);

}  // namespace engine
