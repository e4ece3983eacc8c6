#include "engine/services/local_save_store.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/printable_text.h"
#include "engine/services/atomic_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A save file is a handful of values; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
constexpr int kMaxDepth = 64;
constexpr size_t kMaxNameLength = 128;
constexpr int kMaxAsideAttempts = 1000;

struct CachedFile {
  json object = json::object();
  // False when a bad file could not be moved aside: it is then never overwritten.
  bool writable = true;
  // Why the latest change did not reach the disk; empty when it did.
  std::string unwritten;
};

// The outcome of reading one save file from disk.
struct ReadResult {
  // The kind decides what happens to the path: Missing leaves it free for a save, Bad sends the
  // file aside, and Unreachable bars writing.
  enum class Kind { Missing, Good, Bad, Unreachable } kind = Kind::Missing;
  json object;
  std::string problem;
};

std::string UtcStamp(double secondsSinceEpoch) {
  // Up to the last second of year 9999, so that the stamp keeps its shape.
  constexpr double kLastSecond = 253402300799.0;
  const bool inRange = secondsSinceEpoch >= 0.0 && secondsSinceEpoch <= kLastSecond;
  // A NaN fails both comparisons and so counts as out of range. Such times are stamped as second
  // 0, "19700101T000000Z".
  const auto seconds = inRange ? static_cast<std::time_t>(std::floor(secondsSinceEpoch)) : 0;
  std::tm utc{};
  char text[32] = "00000000T000000Z";
  // If the conversion fails, `text` keeps its preset zeros, which have the same 16-character
  // shape.
  if (gmtime_r(&seconds, &utc)) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Anything but a clear "not there" (a dangling link, a failed look-up) counts as taken.
bool Exists(const fs::path& path) {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling link still occupies the name.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// PATH.corrupt-<UTC time>, with -2, -3, ... when that name is taken; empty if all are taken.
fs::path FreeAsideName(const fs::path& path) {
  const std::string base =
      path.string() + ".corrupt-" + UtcStamp(CurrentWallClock().SecondsSinceEpoch());
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    fs::path candidate =
        attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    if (!Exists(candidate)) return candidate;
  }
  return {};
}

// A parser message fit for one log line: without nlohmann's "[json.exception...] " tag, and
// with the bytes of a garbage file it quotes made harmless.
std::string ParserMessage(const char* what) {
  std::string_view text = what;
  // "[json.exception.parse_error.101] parse error" is cut to "parse error"; a message without such
  // a tag is kept whole.
  if (const size_t end = text.find("] "); text.starts_with('[') && end != std::string::npos) {
    text.remove_prefix(end + 2);
  }
  return PrintableExcerpt(text, 200);
}

// Whether `name` is a file the store writes: NAME.json or a copy kept aside from one.
bool IsStoreFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".json";
  constexpr std::string_view kAside = ".json.corrupt-";
  if (name.ends_with(kExtension)) {
    return LocalSaveStore::IsValidFileName(name.substr(0, name.size() - kExtension.size()));
  }
  const size_t aside = name.find(kAside);
  // For "GLOBAL.json.corrupt-" plus a stamp, only "GLOBAL" is checked; what follows the mark may
  // be anything.
  return aside != std::string_view::npos && LocalSaveStore::IsValidFileName(name.substr(0, aside));
}

// A write cut short (a crash, a kill) leaves its temporary file; only the store's own go.
void RemoveLeftoverTemporaries(const fs::path& dir) {
  if (dir.empty()) return;
  std::error_code ec;
  // A directory that is missing or cannot be listed sets `ec`, which ends the loop without an
  // error to the caller.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<std::string> target = AtomicWriteTarget(name);
    std::error_code ignored;
    // ".GLOBAL.json.tmp-a1B2c3" maps to "GLOBAL.json" and is removed; a temporary whose target is
    // "notes.txt" stays.
    if (target && IsStoreFileName(*target) && it->is_regular_file(ignored)) {
      fs::remove(it->path(), ignored);
    }
  }
}

ReadResult ReadFile(const fs::path& path) {
  ReadResult result;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before `ec`, because looking up a path that does not exist can set the error code as
  // well.
  if (status.type() == fs::file_type::not_found) return result;
  if (ec) {
    result.kind = ReadResult::Kind::Unreachable;
    result.problem = ec.message();
    return result;
  }
  // Bad is assumed from here on, so the early returns below only need to fill in the problem; Good
  // is set once every check has passed.
  result.kind = ReadResult::Kind::Bad;
  if (status.type() != fs::file_type::regular) {
    result.problem = "is not a regular file";
    return result;
  }
  // The size is checked before reading, so that an oversized file is never loaded into memory.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) {
    result.problem = "is too large (" + std::to_string(size) + " bytes)";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    result.problem = "cannot be opened";
    return result;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  // Writing a value back is recursive, so a file nested without end is refused while parsing.
  struct NestedTooDeep {};
  // Returning true keeps the parsed value. The exception has a type of its own, outside
  // json::exception, and therefore needs the separate catch below.
  const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDepth) throw NestedTooDeep{};
    return true;
  };
  try {
    result.object = json::parse(text, limitDepth);
  } catch (const json::exception& e) {
    result.problem = "is not valid JSON (" + ParserMessage(e.what()) + ")";
    return result;
  } catch (const NestedTooDeep&) {
    result.problem = "nests values deeper than " + std::to_string(kMaxDepth) + " levels";
    return result;
  }
  if (!result.object.is_object()) {
    result.problem = std::string("holds a JSON ") + result.object.type_name() + ", not an object";
    return result;
  }
  result.kind = ReadResult::Kind::Good;
  return result;
}

}  // namespace

struct LocalSaveStore::State {
  fs::path dir;
  std::map<std::string, CachedFile, std::less<>> files;
  bool dirFailureLogged = false;
  bool runEnding = false;

  fs::path PathOf(const std::string& file) const { return dir / (file + ".json"); }

  // Look-up, creation and write failures share one flag, so the first of them silences the others
  // until the directory is changed.
  void LogDirectoryFailureOnce(const std::string& what) {
    if (dirFailureLogged) return;
    dirFailureLogged = true;
    Log::Warning("save store: " + what + "; saves are kept in memory for this run");
  }

  CachedFile& Cached(const std::string& file) {
    if (auto found = files.find(file); found != files.end()) return found->second;
    // The entry is added before the disk is touched, so a file is read at most once even when that
    // read fails. References to it stay valid as more files are added, because std::map does not
    // move its elements.
    CachedFile& entry = files[file];
    if (dir.empty()) return entry;

    const fs::path path = PathOf(file);
    ReadResult read = ReadFile(path);
    switch (read.kind) {
      case ReadResult::Kind::Missing:
        break;
      case ReadResult::Kind::Good:
        entry.object = std::move(read.object);
        break;
      case ReadResult::Kind::Unreachable:
        // What is there is unknown, so it must not be replaced.
        entry.writable = false;
        LogDirectoryFailureOnce("cannot look into data directory " + dir.string() + " (" +
                                read.problem + ")");
        break;
      case ReadResult::Kind::Bad:
        MoveAside(path, read.problem, entry);
        break;
    }
    return entry;
  }

  // On success the entry remains an empty, writable object and the next save creates a new file at
  // `path`. On failure the entry is barred from writing, which keeps the old file intact.
  void MoveAside(const fs::path& path, const std::string& problem, CachedFile& entry) {
    const fs::path aside = FreeAsideName(path);
    std::error_code ec;
    if (aside.empty()) {
      // Running out of names is turned into an error code, so that it takes the same path as a
      // failed rename.
      ec = std::make_error_code(std::errc::file_exists);
    } else {
      fs::rename(path, aside, ec);
    }
    if (ec) {
      entry.writable = false;
      Log::Warning("save store: " + path.string() + " " + problem +
                   "; it could not be moved aside (" + ec.message() +
                   "), so it is left untouched and this file's saves are kept in memory");
      return;
    }
    Log::Warning("save store: " + path.string() + " " + problem + "; moved aside to " +
                 aside.filename().string() + ", starting from defaults");
  }

  void Persist(const std::string& file, CachedFile& entry) {
    if (dir.empty()) return;
    if (!entry.writable) {
      // Said when the file was read; only the end of the run has more to say.
      Unwritten(entry, PathOf(file).string() + " is left untouched (see above)", false);
      return;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
      Unwritten(entry, "cannot create data directory " + dir.string() + " (" + ec.message() + ")");
      return;
    }
    const std::string text =
        entry.object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(PathOf(file), text, error)) {
      Unwritten(entry, "cannot write " + PathOf(file).string() + " (" + error + ")");
      return;
    }
    entry.unwritten.clear();
  }

  // The run goes on with the change in memory, and a later save may still write it; a failed
  // save as the run ends is a loss, said every time.
  void Unwritten(CachedFile& entry, const std::string& what, bool logMidRun = true) {
    entry.unwritten = what;
    if (runEnding) {
      Log::Error("save store: " + what + "; this run's progress was not saved");
    } else if (logMidRun) {
      LogDirectoryFailureOnce(what);
    }
  }
};

LocalSaveStore::LocalSaveStore(fs::path dataDir) : m_state(std::make_unique<State>()) {
  m_state->dir = std::move(dataDir);
  RemoveLeftoverTemporaries(m_state->dir);
}

LocalSaveStore::~LocalSaveStore() = default;

bool LocalSaveStore::IsValidFileName(std::string_view file) {
  if (file.empty() || file.size() > kMaxNameLength || file.front() == '.') return false;
  // "a..b" has to be caught here, since each of its characters passes the loop below; a slash is
  // caught by that loop.
  if (file.find("..") != std::string_view::npos) return false;
  for (const char c : file) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

namespace {

// Runs before a name reaches the cache or a path, so a refused name leaves no entry behind.
bool Accepts(std::string_view file) {
  if (LocalSaveStore::IsValidFileName(file)) return true;
  // The name is quoted through JSON so that control bytes in it stay readable.
  Log::Warning("save store: refused file name " +
               json(std::string(file)).dump(-1, ' ', true, json::error_handler_t::replace) +
               " (only letters, digits, '_', '.' and '-', no leading '.', no '..')");
  return false;
}

}  // namespace

std::optional<json> LocalSaveStore::Load(const std::string& file, const std::string& key) {
  if (!Accepts(file)) return std::nullopt;
  const CachedFile& entry = m_state->Cached(file);
  const auto found = entry.object.find(key);
  if (found == entry.object.end()) return std::nullopt;
  // The caller gets a copy, so changing it does not alter the cache. A stored JSON null is
  // returned as a value, unlike an absent key.
  return *found;
}

void LocalSaveStore::Save(const std::string& file, const std::string& key, const json& value) {
  if (!Accepts(file)) return;
  CachedFile& entry = m_state->Cached(file);
  entry.object[key] = value;
  m_state->Persist(file, entry);
}

void LocalSaveStore::Delete(const std::string& file, const std::string& key) {
  if (!Accepts(file)) return;
  CachedFile& entry = m_state->Cached(file);
  // Deleting an absent key changes nothing, so the file is not rewritten. Removing the last key
  // leaves a file with an empty object.
  if (entry.object.erase(key) == 0) return;
  m_state->Persist(file, entry);
}

// Copies the bytes on disk, not the cached object, so content held only in memory is not included.
// The original file and the cache stay as they are, and `outcome` is set on every path.
bool LocalSaveStore::KeepCopyAside(const std::string& file, std::string& outcome) {
  if (!Accepts(file)) {
    outcome = "no copy kept, the file name is refused";
    return false;
  }
  if (m_state->dir.empty()) {
    outcome = "no copy kept, the store keeps no files";
    return false;
  }
  const fs::path path = m_state->PathOf(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    outcome = "there is no file " + path.string() + " to keep a copy of";
    return false;
  }
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  const fs::path aside = FreeAsideName(path);
  std::string error = "every name for it is taken";
  // When no name is free the write is skipped and the preset `error` text is reported; a failed
  // write replaces that text with its own reason.
  if (aside.empty() || !WriteFileAtomically(aside, bytes, error)) {
    outcome =
        "could not keep a copy of " + path.string() + " (" + error + "), so it is left as it is";
    return false;
  }
  outcome = "kept a copy of " + path.string() + " as " + aside.filename().string();
  return true;
}

void LocalSaveStore::SetDataDirectory(fs::path dataDir) {
  // The new State also forgets which files were barred from writing and allows one fresh directory
  // warning.
  m_state = std::make_unique<State>();
  m_state->dir = std::move(dataDir);
  RemoveLeftoverTemporaries(m_state->dir);
}

void LocalSaveStore::SetRunEnding() {
  m_state->runEnding = true;
}

std::string LocalSaveStore::UnwrittenSaves() const {
  for (const auto& [name, entry] : m_state->files) {
    if (!entry.unwritten.empty()) return entry.unwritten;
  }
  return {};
}

const fs::path& LocalSaveStore::DataDirectory() const {
  // The reference points into the current State, so it must not be used after SetDataDirectory has
  // replaced it.
  return m_state->dir;
}

}  // namespace engine
