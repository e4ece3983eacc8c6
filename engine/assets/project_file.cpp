/*
 * Reads the project document into the program's settings in two steps. The registry's field reader
 * first fills a plain record shaped like the JSON, then the record is checked and translated, with
 * layer names turned into numbers. Problems go to the read context and the work carries on, so one
 * pass can report several. Layers are handled before collision pairs because pairs are looked up
 * by layer name.
 */
#include "engine/assets/project_file.h"

#include <cassert>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"

namespace engine::detail {
namespace {

// project.json as written: layers are named by number, collision pairs by layer name.
struct ProjectFile {
  std::map<std::string, int> layers;
  std::vector<std::vector<std::string>> ignoreCollisions;
  // Taken from default settings, so the defaults are kept in one place and hold unless a value is
  // read over them.
  double fixedTimestep = ProjectSettings().fixedTimestep;
  glm::ivec2 referenceResolution = ProjectSettings().referenceResolution;
  std::string firstScene;
};

// A check returns null to accept the value or the message to report. Both limits are themselves
// allowed.
const char* CheckFixedStep(const double& step) {
  return step < 0.001 || step > 1.0 ? "the fixed step must lie between 0.001 and 1 second"
                                    : nullptr;
}

const char* CheckResolution(const glm::ivec2& size) {
  return size.x < 1 || size.y < 1 || size.x > 16384 || size.y > 16384
             ? "both sides must lie between 1 and 16384 pixels"
             : nullptr;
}

// Expects freshly made settings: slots other than 0 are not cleared here, so a name left from an
// earlier read would count as taken.
void NameLayers(const ProjectFile& file, ProjectSettings& settings, ReadContext& ctx) {
  // Drops the preset "Default" so the file can name layer 0 itself; without this, any name for it
  // would be reported as a duplicate. The preset comes back at the end if the file gave none.
  settings.layerNames[0].clear();
  // The map runs in name order, so with {"Enemy": 3, "Boss": 3} Boss gets layer 3 and Enemy is the
  // error.
  for (const auto& [name, layer] : file.layers) {
    const std::string pointer = "/layers/" + PointerToken(name);
    if (name.empty() || layer < 0 || layer >= ProjectSettings::kLayerCount) {
      ctx.Error(pointer, "a layer needs a name and a number from 0 to 31");
      continue;
    }
    std::string& slot = settings.layerNames[static_cast<size_t>(layer)];
    if (!slot.empty()) {
      ctx.Error(pointer, "layer " + std::to_string(layer) + " is named '" + slot + "' already");
      continue;
    }
    slot = name;
  }
  if (settings.layerNames[0].empty()) settings.layerNames[0] = "Default";
}

void PairLayers(const ProjectFile& file, ProjectSettings& settings, ReadContext& ctx) {
  for (size_t i = 0; i < file.ignoreCollisions.size(); ++i) {
    const std::string pointer = "/ignoreCollisions/" + std::to_string(i);
    const std::vector<std::string>& names = file.ignoreCollisions[i];
    if (names.size() != 2) {
      ctx.Error(pointer, "expected a pair of layer names");
      continue;
    }
    // Both names are looked up before deciding, so two unknown names give two errors. With only
    // the second unknown in the first pair, the error points to /ignoreCollisions/0/1 and no pair
    // is added.
    int layers[2] = {-1, -1};
    for (size_t k = 0; k < 2; ++k) {
      layers[k] = settings.NameToLayer(names[k]);
      if (layers[k] < 0)
        ctx.Error(pointer + "/" + std::to_string(k), "unknown layer '" + names[k] + "'");
    }
    if (layers[0] >= 0 && layers[1] >= 0)
      settings.ignoredLayerPairs.emplace_back(layers[0], layers[1]);
  }
}

}  // namespace

void RegisterProjectFile(ComponentRegistry& registry) {
  // The two properties go through accessors so that a range check can be attached; the other
  // fields bind straight to the record.
  registry.AddRecordType<ProjectFile>("Project")
      .Field("layers", &ProjectFile::layers)
      .Field("ignoreCollisions", &ProjectFile::ignoreCollisions)
      .Property<double>(
          "fixedTimestep", [](const ProjectFile& file) { return file.fixedTimestep; },
          [](ProjectFile& file, double step) { file.fixedTimestep = step; }, &CheckFixedStep)
      .Property<glm::ivec2>(
          "referenceResolution", [](const ProjectFile& file) { return file.referenceResolution; },
          [](ProjectFile& file, glm::ivec2 size) { file.referenceResolution = size; },
          &CheckResolution)
      .Field("firstScene", &ProjectFile::firstScene);
}

bool ReadProjectFile(const Json& document, ProjectSettings& settings, ReadContext& ctx) {
  const TypeInfo* type = ctx.registry().Find<ProjectFile>();
  assert(type && "Every ComponentRegistry registers the project record");
  ProjectFile file;
  if (!document.is_object())
    return ctx.Error("", "expected an object, got " + DescribeJson(document));
  // The outcome is not consulted, so the layer checks still run and settings are filled in even
  // after field errors.
  ReadFields(*type, document, &file, ctx, "");
  // Pairs name layers, so the layers are read whole first and the pairs checked against them.
  NameLayers(file, settings, ctx);
  PairLayers(file, settings, ctx);
  settings.fixedTimestep = file.fixedTimestep;
  settings.referenceResolution = file.referenceResolution;
  settings.firstScene = file.firstScene;
  return true;
}

}  // namespace engine::detail
