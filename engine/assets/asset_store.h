#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/content_problem.h"
#include "engine/assets/content_source.h"
#include "engine/assets/picture.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/sound.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"

namespace engine {

class ComponentRegistry;
class ReadContext;
struct TypeInfo;

// Loads content by name, once each: templates/NAME.json, scenes/NAME.json, data/NAME.json,
// pictures/NAME.png, sprites/NAME.png, sounds/NAME.EXT (in the registry's sound formats) and
// project.json. A broken asset is refused (null) with
// one message per problem, "FILE: /json/pointer: what is wrong", logged and kept in problems().
// Names are paths below the content folder; no name reaches outside it. The newest living
// store is the current one.
class AssetStore {
 public:
  AssetStore(std::unique_ptr<ContentSource> source, const ComponentRegistry& registry);
  AssetStore(const std::filesystem::path& folder, const ComponentRegistry& registry);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  static AssetStore& Current();
  static AssetStore* TryCurrent();

  const ComponentRegistry& registry() const { return m_registry; }
  const ContentSource& source() const { return *m_source; }

  // Reads project.json; false when it is missing or wrong (the defaults then stay).
  bool LoadProject();
  const ProjectSettings& project() const { return m_project; }
  void SetProject(ProjectSettings settings) { m_project = std::move(settings); }

  TemplatePtr LoadTemplate(std::string_view name);
  TemplatePtr LoadScene(std::string_view name);
  PicturePtr LoadPicture(std::string_view name);
  SpritePtr LoadSprite(std::string_view name);
  // Decoded once; later loads share the samples.
  SoundPtr LoadSound(std::string_view name);
  // A data asset, with its registered type in `type` when given.
  std::shared_ptr<const void> LoadData(std::string_view name, const TypeInfo** type = nullptr);
  template <class T>
  std::shared_ptr<const T> LoadData(std::string_view name) {
    return std::static_pointer_cast<const T>(LoadDataOfType(name, typeid(T)));
  }
  // Whether scenes/NAME.json or templates/NAME.json exists (it may still be broken); asking
  // reports nothing, so callers can give a missing asset their own message.
  bool HasScene(std::string_view name) const;
  bool HasTemplate(std::string_view name) const;

  // Makes SceneManager load the scene files of this store by name (until it goes).
  void InstallSceneSource();

  const std::vector<ContentProblem>& problems() const { return m_problems; }
  int errorCount() const;

  // Used while files are read (see asset_references.h): each reports its problem to `ctx`,
  // the referring file's context.
  TemplatePtr ReferenceTemplate(ReadContext& ctx, std::string_view name,
                                const std::string& pointer);
  // A template to embed as an instance: it must be fully loaded, so a template that contains
  // itself is refused.
  TemplatePtr LoadInstanceTemplate(ReadContext& ctx, std::string_view name,
                                   const std::string& pointer);
  SpritePtr ReferenceSprite(ReadContext& ctx, std::string_view name, const std::string& pointer);
  PicturePtr ReferencePicture(ReadContext& ctx, std::string_view name, const std::string& pointer);
  SoundPtr ReferenceSound(ReadContext& ctx, std::string_view name, const std::string& pointer);
  std::shared_ptr<const void> ReferenceData(ReadContext& ctx, std::string_view name,
                                            const std::string& pointer, std::type_index wanted);
  std::string DataNameOf(const void* data) const;

  // A name is one or more "/"-separated parts of letters, digits, "_", "-", " " and ".",
  // none of them starting with "."; at most 200 characters.
  static bool IsValidName(std::string_view name);

 private:
  enum class State { Loading, Ready, Failed, Missing };
  struct TemplateEntry {
    std::shared_ptr<Template> asset;
    State state = State::Loading;
    std::string missingReason;
  };
  template <class T>
  struct Entry {
    std::shared_ptr<const T> asset;
    State state = State::Loading;
    std::string missingReason;
  };
  struct DataEntry {
    std::shared_ptr<void> asset;
    const TypeInfo* type = nullptr;
    State state = State::Loading;
    std::string missingReason;
  };

  TemplatePtr LoadTemplateOrScene(std::string_view name, bool isScene);
  TemplateEntry* FindOrLoadTemplate(std::string_view name, bool isScene);
  bool HasAssetFile(const std::map<std::string, TemplateEntry, std::less<>>& cache,
                    const std::string& folder, std::string_view name) const;
  Entry<Picture>* FindOrLoadPicture(std::string_view name, bool isSprite);
  Entry<Sprite>* FindOrLoadSprite(std::string_view name);
  Entry<Sound>* FindOrLoadSound(std::string_view name);
  // "sounds/NAME.wav or .ogg": where a missing sound was looked for.
  std::string SoundPaths(std::string_view name) const;
  DataEntry* FindOrLoadData(std::string_view name);
  // Content's reference to the `kind` asset `name` that `find` loads: a bad name, a missing
  // asset (looked for at `where`) or one that failed is an error at `pointer`.
  template <class T, class Find>
  std::shared_ptr<const T> Reference(ReadContext& ctx, std::string_view name,
                                     const std::string& pointer, const char* kind,
                                     const std::string& where, Find find);
  std::shared_ptr<const void> LoadDataOfType(std::string_view name, std::type_index wanted);
  // Reads and parses a JSON file; problems go to `ctx`. False when it cannot.
  bool ReadJson(const std::string& path, ReadContext& ctx, nlohmann::json& out,
                std::string& missingReason);
  void ReportMissing(const std::string& path, const std::string& reason);

  std::unique_ptr<ContentSource> m_source;
  const ComponentRegistry& m_registry;
  ProjectSettings m_project;
  std::map<std::string, TemplateEntry, std::less<>> m_templates;
  std::map<std::string, TemplateEntry, std::less<>> m_scenes;
  std::map<std::string, Entry<Picture>, std::less<>> m_pictures;
  std::map<std::string, Entry<Picture>, std::less<>> m_spritePictures;
  std::map<std::string, Entry<Sprite>, std::less<>> m_sprites;
  std::map<std::string, Entry<Sound>, std::less<>> m_sounds;
  std::map<std::string, DataEntry, std::less<>> m_data;
  std::map<const void*, std::string> m_dataNames;
  std::vector<ContentProblem> m_problems;
  int m_loadDepth = 0;
  bool m_installedSceneSource = false;
  AssetStore* m_previous;
};

}  // namespace engine
