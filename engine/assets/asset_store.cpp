#include "engine/assets/asset_store.h"

#include <cassert>

#include "engine/assets/asset_references.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_file.h"
#include "engine/assets/prototype.h"
#include "engine/assets/read_context.h"
#include "engine/assets/template_reader.h"
#include "engine/base/log.h"
#include "engine/base/printable_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

// The store made last. Each store remembers the one before it and puts it back when destroyed, so
// nested stores have to go in reverse order of creation.
AssetStore* g_current = nullptr;

constexpr int kMaxJsonDepth = 256;
// Counts templates, scenes and data assets together, since each can pull in the others while it is
// read.
constexpr int kMaxLoadDepth = 32;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == ' ' || c == '.';
}

// A name may come from outside (--scene), so its control bytes are shown as '?'.
std::string Quote(std::string_view name) {
  return "'" + PrintableExcerpt(name, std::string_view::npos) + "'";
}

std::string TemplatePath(std::string_view name, bool isScene) {
  return (isScene ? "scenes/" : "templates/") + std::string(name) + ".json";
}

}  // namespace

AssetStore::AssetStore(std::unique_ptr<ContentSource> source, const ComponentRegistry& registry)
    : m_source(std::move(source)), m_registry(registry), m_previous(g_current) {
  g_current = this;
}

AssetStore::AssetStore(const std::filesystem::path& folder, const ComponentRegistry& registry)
    : AssetStore(std::make_unique<DirectorySource>(folder), registry) {}

AssetStore::~AssetStore() {
  // The installed source captures this store, so it has to be removed before the store goes.
  if (m_installedSceneSource) SceneManager::SetSceneSource({});
  // Assets may refer to each other in a circle (a spawner template naming itself); emptying
  // them lets every one go. A copy held elsewhere stays valid but can no longer be instantiated.
  for (auto* cache : {&m_templates, &m_scenes}) {
    for (auto& [name, entry] : *cache) {
      // Marked not ready before its nodes go, so a holder of the pointer can tell that it is no
      // longer usable.
      entry.asset->SetReady(false);
      entry.asset->prototype().nodes.clear();
    }
  }
  for (auto& named : m_data) {
    DataEntry& entry = named.second;  // a named local, as lambdas cannot capture bindings
    if (!entry.asset || !entry.type) continue;
    // The store knows a data asset only as a void pointer, so it resets it field by field from a
    // newly created object of the same type. This drops the references its fields held and breaks
    // circles between data assets. Entries that failed before their type was known have nothing to
    // reset.
    const std::shared_ptr<void> fresh = entry.type->createData();
    void* asset = entry.asset.get();
    entry.type->ForEachField([&](const FieldInfo& field) { field.Copy(asset, fresh.get()); });
  }
  if (g_current == this) g_current = m_previous;
}

AssetStore& AssetStore::Current() {
  assert(g_current && "No AssetStore exists: make one for the content folder first");
  return *g_current;
}

AssetStore* AssetStore::TryCurrent() {
  return g_current;
}

// Accepts slash-separated parts of letters, digits, '_', '-', ' ' and '.', up to 200 characters in
// all. "ui/Win 2" passes. "/a", "a/" and "a//b" fail on an empty part, and "../a" fails because a
// part may not begin with a dot, which keeps names from climbing out of their folder.
bool AssetStore::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part.front() == '.') return false;
    for (char c : part) {
      if (!IsNameCharacter(c)) return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

int AssetStore::errorCount() const {
  int count = 0;
  for (const ContentProblem& problem : m_problems) count += problem.warning ? 0 : 1;
  return count;
}

// Files a problem under the absent file's own path, for direct loads, where no referring file
// exists to report against.
void AssetStore::ReportMissing(const std::string& path, const std::string& reason) {
  ReadContext ctx(m_registry, this, path, m_problems);
  ctx.Error("", reason);
}

// Fails in two ways that callers must tell apart. When the source cannot read the file,
// missingReason is filled and nothing is reported, as the caller knows best whom to blame. When
// the JSON is broken, the problem is reported here and missingReason stays as it was, so callers
// pass in an empty string and test whether it is still empty.
bool AssetStore::ReadJson(const std::string& path, ReadContext& ctx, nlohmann::json& out,
                          std::string& missingReason) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!m_source->Read(path, bytes, error)) {
    missingReason = error;
    return false;
  }
  // Reading a value is recursive, so a file nested without end is refused while parsing.
  struct NestedTooDeep {};
  const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t,
                                                          nlohmann::json&) {
    if (depth > kMaxJsonDepth) throw NestedTooDeep{};
    return true;
  };
  try {
    out = nlohmann::json::parse(bytes.begin(), bytes.end(), limitDepth);
  } catch (const NestedTooDeep&) {
    ctx.Error("",
              "broken JSON: values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return false;
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    // The library's messages start with a tag such as "[json.exception.parse_error.101] ", which
    // is cut off to leave the readable part.
    if (const size_t bracket = what.find("] "); bracket != std::string::npos)
      what = what.substr(bracket + 2);
    ctx.Error("", "broken JSON: " + what);
    return false;
  }
  return true;
}

bool AssetStore::LoadProject() {
  const std::string path = "project.json";
  ReadContext ctx(m_registry, this, path, m_problems);
  nlohmann::json document;
  std::string missingReason;
  if (!ReadJson(path, ctx, document, missingReason)) {
    // An empty reason means that ReadJson has already reported the broken JSON.
    if (!missingReason.empty()) ctx.Error("", missingReason);
    return false;
  }
  ProjectSettings settings;
  if (!detail::ReadProjectFile(document, settings, ctx)) return false;
  if (settings.firstScene.empty()) {
    ctx.Error("/firstScene", "the project names no first scene");
  } else if (!IsValidName(settings.firstScene) || !HasScene(settings.firstScene)) {
    ctx.Error("/firstScene", "no scene named " + Quote(settings.firstScene));
  }
  // These run even when the first scene is wrong, so one load reports both kinds of problem. The
  // settings are stored only if no error was found; until then the earlier ones stay in place.
  for (const auto& check : m_registry.projectChecks()) check(settings, ctx);
  if (ctx.errorCount() > 0) return false;
  m_project = std::move(settings);
  return true;
}

// Returns the cached entry in whatever state it is, or null when the load would nest too deep. The
// name must already be valid, because it becomes part of a path.
AssetStore::TemplateEntry* AssetStore::FindOrLoadTemplate(std::string_view name, bool isScene) {
  auto& cache = isScene ? m_scenes : m_templates;
  if (auto it = cache.find(name); it != cache.end()) return &it->second;
  // Checked after the cache, so known templates resolve at any depth. Nothing is cached for a
  // refused name, so a later request from a shallower level can still load it.
  if (m_loadDepth >= kMaxLoadDepth) return nullptr;
  // The entry and its empty template go into the cache before the file is read. A file that refers
  // to itself then finds this entry instead of loading again without end. The caches are std::map,
  // so this reference survives the insertions made by nested loads.
  TemplateEntry& entry = cache[std::string(name)];
  entry.asset = std::make_shared<Template>(std::string(name));
  const std::string path = TemplatePath(name, isScene);
  ReadContext ctx(m_registry, this, path, m_problems);
  nlohmann::json document;
  if (!ReadJson(path, ctx, document, entry.missingReason)) {
    entry.state = entry.missingReason.empty() ? State::Failed : State::Missing;
    return &entry;
  }
  ++m_loadDepth;
  detail::ReadTemplateFile(document, *entry.asset, isScene, ctx, m_project);
  --m_loadDepth;
  // A scene may be empty, but a template without an object has nothing to instantiate. Checked
  // only when reading gave no errors, to avoid a second complaint about a file already known to be
  // broken.
  if (!isScene && ctx.errorCount() == 0 && entry.asset->prototype().nodes.empty()) {
    ctx.Error("", "the template has no object");
  }
  entry.asset->SetReady(ctx.errorCount() == 0);
  entry.state = entry.asset->isReady() ? State::Ready : State::Failed;
  return &entry;
}

TemplatePtr AssetStore::LoadTemplate(std::string_view name) {
  return LoadTemplateOrScene(name, false);
}

TemplatePtr AssetStore::LoadScene(std::string_view name) {
  return LoadTemplateOrScene(name, true);
}

TemplatePtr AssetStore::LoadTemplateOrScene(std::string_view name, bool isScene) {
  if (!IsValidName(name)) {
    Log::Error(std::string("cannot load ") + (isScene ? "scene " : "template ") + Quote(name) +
               ": not a valid content name");
    return nullptr;
  }
  TemplateEntry* entry = FindOrLoadTemplate(name, isScene);
  if (!entry) return nullptr;
  // A reference reports a missing file against the referrer, so the file itself is reported only
  // when asked for directly. Clearing the reason keeps repeated requests from reporting it again.
  if (entry->state == State::Missing && !entry->missingReason.empty()) {
    ReportMissing(TemplatePath(name, isScene), entry->missingReason);
    entry->missingReason.clear();
  }
  return entry->state == State::Ready ? entry->asset : nullptr;
}

// A cached entry counts as present even if it failed to load: the file exists, it is just broken.
// Without an entry the file is read to see whether it is there, but it is neither parsed nor
// cached.
bool AssetStore::HasAssetFile(const std::map<std::string, TemplateEntry, std::less<>>& cache,
                              const std::string& folder, std::string_view name) const {
  if (!IsValidName(name)) return false;
  if (auto it = cache.find(name); it != cache.end()) return it->second.state != State::Missing;
  std::vector<uint8_t> bytes;
  std::string error;
  return m_source->Read(folder + "/" + std::string(name) + ".json", bytes, error);
}

bool AssetStore::HasScene(std::string_view name) const {
  return HasAssetFile(m_scenes, "scenes", name);
}

bool AssetStore::HasTemplate(std::string_view name) const {
  return HasAssetFile(m_templates, "templates", name);
}

TemplatePtr AssetStore::ReferenceTemplate(ReadContext& ctx, std::string_view name,
                                          const std::string& pointer) {
  if (!IsValidName(name)) {
    ctx.Error(pointer, Quote(name) + " is not a valid template name");
    return nullptr;
  }
  TemplateEntry* entry = FindOrLoadTemplate(name, false);
  if (!entry) {
    ctx.Error(pointer, "templates refer to each other more than " + std::to_string(kMaxLoadDepth) +
                           " levels deep");
    return nullptr;
  }
  switch (entry->state) {
    case State::Missing:
      ctx.Error(pointer,
                "no template named " + Quote(name) + " (templates/" + std::string(name) + ".json)");
      return nullptr;
    case State::Failed:
      ctx.Error(pointer, "template " + Quote(name) + " did not load (see its problems)");
      return nullptr;
    default:
      return entry->asset;  // a template still loading (one that refers to itself) is fine here
  }
}

// Stricter than ReferenceTemplate: an instance needs the finished nodes of its template, while a
// plain reference only needs the pointer. If A contains B and B contains A, A is still loading
// when B asks for it, and the error lands in B's file.
TemplatePtr AssetStore::LoadInstanceTemplate(ReadContext& ctx, std::string_view name,
                                             const std::string& pointer) {
  if (IsValidName(name)) {
    if (auto it = m_templates.find(name);
        it != m_templates.end() && it->second.state == State::Loading) {
      ctx.Error(pointer, "template " + Quote(name) + " contains an instance of itself");
      return nullptr;
    }
  }
  TemplatePtr found = ReferenceTemplate(ctx, name, pointer);
  if (found && !found->isReady()) {
    ctx.Error(pointer, "template " + Quote(name) + " contains an instance of itself");
    return nullptr;
  }
  return found;
}

AssetStore::Entry<Picture>* AssetStore::FindOrLoadPicture(std::string_view name, bool isSprite) {
  // Sprites and pictures live in separate folders, so the same name can mean two different images
  // and each kind needs its own cache.
  auto& cache = isSprite ? m_spritePictures : m_pictures;
  if (auto it = cache.find(name); it != cache.end()) return &it->second;
  Entry<Picture>& entry = cache[std::string(name)];
  const std::string path = (isSprite ? "sprites/" : "pictures/") + std::string(name) + ".png";
  std::vector<uint8_t> bytes;
  std::string error;
  if (!m_source->Read(path, bytes, error)) {
    entry.state = State::Missing;
    entry.missingReason = error;
    return &entry;
  }
  entry.asset = DecodePng(bytes, std::string(name), error);
  if (!entry.asset) {
    // A decoding error is reported here, once, because it belongs to the image file. A missing
    // file is left to the caller, which may have a referring file to name.
    ReportMissing(path, error);
    entry.state = State::Failed;
    return &entry;
  }
  entry.state = State::Ready;
  return &entry;
}

AssetStore::Entry<Sprite>* AssetStore::FindOrLoadSprite(std::string_view name) {
  if (auto it = m_sprites.find(name); it != m_sprites.end()) return &it->second;
  Entry<Picture>* picture = FindOrLoadPicture(name, true);
  Entry<Sprite>& entry = m_sprites[std::string(name)];
  // The sprite takes over the outcome of its picture, with its own copy of the missing reason, so
  // LoadSprite can clear that copy after reporting. The asset stays null unless the picture is
  // ready.
  entry.state = picture->state;
  entry.missingReason = picture->missingReason;
  if (picture->state == State::Ready)
    entry.asset = std::make_shared<Sprite>(std::string(name), picture->asset);
  return &entry;
}

AssetStore::Entry<Sound>* AssetStore::FindOrLoadSound(std::string_view name) {
  if (auto it = m_sounds.find(name); it != m_sounds.end()) return &it->second;
  Entry<Sound>& entry = m_sounds[std::string(name)];
  entry.state = State::Missing;
  entry.missingReason = "no such file";
  for (const SoundFormat& format : m_registry.soundFormats()) {
    const std::string path = "sounds/" + std::string(name) + "." + format.extension;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!m_source->Read(path, bytes, error)) continue;
    entry.missingReason.clear();
    entry.asset = format.decode(bytes, std::string(name), error);
    if (!entry.asset) {
      ReportMissing(path, error);
      entry.state = State::Failed;
      return &entry;
    }
    entry.state = State::Ready;
    return &entry;
  }
  return &entry;
}

std::string AssetStore::SoundPaths(std::string_view name) const {
  const auto& formats = m_registry.soundFormats();
  if (formats.empty()) return "no sound formats are registered";
  std::string paths = "sounds/" + std::string(name) + "." + formats.front().extension;
  for (size_t i = 1; i < formats.size(); ++i) {
    paths += (i + 1 == formats.size() ? " or ." : ", .") + formats[i].extension;
  }
  return paths;
}

SoundPtr AssetStore::LoadSound(std::string_view name) {
  if (!IsValidName(name)) {
    Log::Error("cannot load sound " + Quote(name) + ": not a valid content name");
    return nullptr;
  }
  Entry<Sound>* entry = FindOrLoadSound(name);
  if (entry->state == State::Missing && !entry->missingReason.empty()) {
    ReportMissing(SoundPaths(name), "no sound named " + Quote(name));
    entry->missingReason.clear();
  }
  return entry->asset;
}

template <class T, class Find>
std::shared_ptr<const T> AssetStore::Reference(ReadContext& ctx, std::string_view name,
                                               const std::string& pointer, const char* kind,
                                               const std::string& where, Find find) {
  if (!IsValidName(name)) {
    ctx.Error(pointer, Quote(name) + " is not a valid " + kind + " name");
    return nullptr;
  }
  const Entry<T>* entry = find();
  if (entry->state == State::Missing) {
    ctx.Error(pointer, "no " + std::string(kind) + " named " + Quote(name) + " (" + where + ")");
  } else if (entry->state == State::Failed) {
    ctx.Error(pointer, std::string(kind) + " " + Quote(name) + " did not load (see its problems)");
  }
  return entry->asset;
}

SoundPtr AssetStore::ReferenceSound(ReadContext& ctx, std::string_view name,
                                    const std::string& pointer) {
  return Reference<Sound>(ctx, name, pointer, "sound", SoundPaths(name),
                          [&] { return FindOrLoadSound(name); });
}

PicturePtr AssetStore::LoadPicture(std::string_view name) {
  if (!IsValidName(name)) {
    Log::Error("cannot load picture " + Quote(name) + ": not a valid content name");
    return nullptr;
  }
  Entry<Picture>* entry = FindOrLoadPicture(name, false);
  if (entry->state == State::Missing && !entry->missingReason.empty()) {
    ReportMissing("pictures/" + std::string(name) + ".png", entry->missingReason);
    entry->missingReason.clear();
  }
  // Null for a missing or failed picture, since the asset is set only by a successful decode.
  return entry->asset;
}

SpritePtr AssetStore::LoadSprite(std::string_view name) {
  if (!IsValidName(name)) {
    Log::Error("cannot load sprite " + Quote(name) + ": not a valid content name");
    return nullptr;
  }
  Entry<Sprite>* entry = FindOrLoadSprite(name);
  if (entry->state == State::Missing && !entry->missingReason.empty()) {
    ReportMissing("sprites/" + std::string(name) + ".png", entry->missingReason);
    entry->missingReason.clear();
  }
  return entry->asset;
}

PicturePtr AssetStore::ReferencePicture(ReadContext& ctx, std::string_view name,
                                        const std::string& pointer) {
  return Reference<Picture>(ctx, name, pointer, "picture", "pictures/" + std::string(name) + ".png",
                            [&] { return FindOrLoadPicture(name, false); });
}

SpritePtr AssetStore::ReferenceSprite(ReadContext& ctx, std::string_view name,
                                      const std::string& pointer) {
  return Reference<Sprite>(ctx, name, pointer, "sprite", "sprites/" + std::string(name) + ".png",
                           [&] { return FindOrLoadSprite(name); });
}

// Follows the same pattern as templates: look in the cache, check the depth, add the entry, then
// read. The file's "type" value picks the registered type that creates the object and describes
// its fields.
AssetStore::DataEntry* AssetStore::FindOrLoadData(std::string_view name) {
  if (auto it = m_data.find(name); it != m_data.end()) return &it->second;
  if (m_loadDepth >= kMaxLoadDepth) return nullptr;
  DataEntry& entry = m_data[std::string(name)];
  const std::string path = "data/" + std::string(name) + ".json";
  ReadContext ctx(m_registry, this, path, m_problems);
  nlohmann::json document;
  if (!ReadJson(path, ctx, document, entry.missingReason)) {
    entry.state = entry.missingReason.empty() ? State::Failed : State::Missing;
    return &entry;
  }
  if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
    ctx.Error(
        "", "expected a data asset {\"type\": \"Name\", ...fields}, got " + DescribeJson(document));
    entry.state = State::Failed;
    return &entry;
  }
  const std::string typeName = document["type"].get<std::string>();
  const TypeInfo* type = m_registry.Find(typeName);
  if (!type || type->kind != TypeInfo::Kind::Data) {
    ctx.Error("/type", "unknown data asset type " + Quote(typeName));
    entry.state = State::Failed;
    return &entry;
  }
  // Type, object and name are all set before the fields are read, because a field may refer back
  // to this very asset. Such a reference gets the object while it is still being filled.
  entry.type = type;
  entry.asset = type->createData();
  m_dataNames[entry.asset.get()] = std::string(name);
  ++m_loadDepth;
  // The last argument names the key already used above to choose the type, which is not one of the
  // asset's own fields.
  ReadFields(*type, document, entry.asset.get(), ctx, "", "type");
  --m_loadDepth;
  entry.state = ctx.errorCount() == 0 ? State::Ready : State::Failed;
  return &entry;
}

std::shared_ptr<const void> AssetStore::LoadData(std::string_view name, const TypeInfo** type) {
  // Cleared first, so the caller sees a null type on every path that returns no data.
  if (type) *type = nullptr;
  if (!IsValidName(name)) {
    Log::Error("cannot load data asset " + Quote(name) + ": not a valid content name");
    return nullptr;
  }
  DataEntry* entry = FindOrLoadData(name);
  if (!entry) return nullptr;
  if (entry->state == State::Missing && !entry->missingReason.empty()) {
    ReportMissing("data/" + std::string(name) + ".json", entry->missingReason);
    entry->missingReason.clear();
  }
  // Also refuses an asset that is still loading, which ReferenceData accepts.
  if (entry->state != State::Ready) return nullptr;
  if (type) *type = entry->type;
  return entry->asset;
}

std::shared_ptr<const void> AssetStore::LoadDataOfType(std::string_view name,
                                                       std::type_index wanted) {
  const TypeInfo* type = nullptr;
  std::shared_ptr<const void> data = LoadData(name, &type);
  // LoadData sets the type whenever it returns data, so the pointer can be used once data is known
  // to be non-null.
  if (data && type->type != wanted) {
    Log::Error("data asset " + Quote(name) + " is a " + type->name + ", not the kind asked for");
    return nullptr;
  }
  return data;
}

std::shared_ptr<const void> AssetStore::ReferenceData(ReadContext& ctx, std::string_view name,
                                                      const std::string& pointer,
                                                      std::type_index wanted) {
  if (!IsValidName(name)) {
    ctx.Error(pointer, Quote(name) + " is not a valid data asset name");
    return nullptr;
  }
  DataEntry* entry = FindOrLoadData(name);
  if (!entry) {
    ctx.Error(pointer, "data assets refer to each other more than " +
                           std::to_string(kMaxLoadDepth) + " levels deep");
    return nullptr;
  }
  switch (entry->state) {
    case State::Missing:
      ctx.Error(pointer,
                "no data asset named " + Quote(name) + " (data/" + std::string(name) + ".json)");
      return nullptr;
    case State::Failed:
      ctx.Error(pointer, "data asset " + Quote(name) + " did not load (see its problems)");
      return nullptr;
    default:
      break;
  }
  // The type is set even for an asset still loading, since nested reads start only after it has
  // been assigned. A wrong kind must be refused here: the result is an untyped pointer, and the
  // caller would treat it as the type it asked for.
  if (entry->type->type != wanted) {
    const TypeInfo* wantedType = m_registry.Find(wanted);
    // The wanted type may not be registered, and the message then falls back to general words.
    ctx.Error(pointer, "data asset " + Quote(name) + " is a " + entry->type->name + ", not a " +
                           (wantedType ? wantedType->name : std::string("matching type")));
    return nullptr;
  }
  return entry->asset;
}

std::string AssetStore::DataNameOf(const void* data) const {
  auto it = m_dataNames.find(data);
  return it == m_dataNames.end() ? std::string() : it->second;
}

// Lets the scene manager find scenes by name through this store. The callback holds a plain
// pointer to the store, and the flag set here tells the destructor to take the callback away
// again.
void AssetStore::InstallSceneSource() {
  m_installedSceneSource = true;
  SceneManager::SetSceneSource([this](const std::string& name) -> SceneBuilder {
    if (!IsValidName(name)) return {};
    TemplateEntry* entry = FindOrLoadTemplate(name, true);
    // An empty builder tells the manager that there is no such scene to build. A missing file is
    // not reported here, while a broken one was reported when it was read.
    if (!entry || entry->state == State::Missing) return {};
    TemplatePtr scene = entry->state == State::Ready ? entry->asset : nullptr;
    if (!scene) return {};
    // The builder shares ownership of the scene template. Its objects are made only when the
    // builder is called, not when the scene is looked up.
    return [scene](Scene&) { InstantiateAll(*scene); };
  });
}

// Reads can run without a store, in which case a reference cannot be resolved and becomes an error
// at its place in the file. The sprite, picture and data versions below behave the same way.
TemplatePtr ReferenceTemplate(ReadContext& ctx, std::string_view name, const std::string& pointer) {
  if (!ctx.store()) {
    ctx.Error(pointer, "template references need an asset store");
    return nullptr;
  }
  return ctx.store()->ReferenceTemplate(ctx, name, pointer);
}

SpritePtr ReferenceSprite(ReadContext& ctx, std::string_view name, const std::string& pointer) {
  if (!ctx.store()) {
    ctx.Error(pointer, "sprite references need an asset store");
    return nullptr;
  }
  return ctx.store()->ReferenceSprite(ctx, name, pointer);
}

PicturePtr ReferencePicture(ReadContext& ctx, std::string_view name, const std::string& pointer) {
  if (!ctx.store()) {
    ctx.Error(pointer, "picture references need an asset store");
    return nullptr;
  }
  return ctx.store()->ReferencePicture(ctx, name, pointer);
}

SoundPtr ReferenceSound(ReadContext& ctx, std::string_view name, const std::string& pointer) {
  if (!ctx.store()) {
    ctx.Error(pointer, "sound references need an asset store");
    return nullptr;
  }
  return ctx.store()->ReferenceSound(ctx, name, pointer);
}

std::shared_ptr<const void> ReferenceData(ReadContext& ctx, std::string_view name,
                                          const std::string& pointer, std::type_index wanted) {
  if (!ctx.store()) {
    ctx.Error(pointer, "data references need an asset store");
    return nullptr;
  }
  return ctx.store()->ReferenceData(ctx, name, pointer, wanted);
}

// There is no read context when references are written back, so the newest store is asked. An
// asset loaded by another store gives an empty name.
std::string DataNameOf(const void* data) {
  AssetStore* store = AssetStore::TryCurrent();
  return store ? store->DataNameOf(data) : std::string();
}

}  // namespace engine
