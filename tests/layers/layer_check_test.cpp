// Holds every #include under engine/, game/ and app/ to the module table in cmake/modules.txt,
// the same table the build links the modules by.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row of the table. The sets keep their words sorted, so the order in which a row names its
// modules and libraries makes no difference when two tables are compared.
struct Module {
  std::string name;  // its folder: "engine/render"
  std::set<std::string> uses;
  std::set<std::string> libraries;
  int line = 0;
};

// The libraries only the modules that name them may include, known by their headers.
const std::map<std::string, std::regex>& KeptLibraries() {
  // The patterns are matched against the path between the angle brackets and are tied to its
  // start. SDL.h and SDL2/SDL.h both count as sdl, and btBulletDynamicsCommon.h counts as bullet
  // through bt\w+\.h.
  static const std::map<std::string, std::regex> libraries = {
      {"sdl", std::regex(R"(^SDL2?(/|_|\.h))")},
      {"gl", std::regex(R"(^(epoxy/|GL/|GLES\d*/|EGL/))")},
      {"bullet", std::regex(R"(^(bt\w+\.h|BulletCollision/|BulletDynamics/|LinearMath/))")},
      {"stb", std::regex(R"(^stb_)")},
      {"fonts", std::regex(R"(^(ft2build\.h|freetype/|fontconfig/))")},
  };
  return libraries;
}

// A word with a slash, or one of the two layers without folders of their own in the name, is a
// module. Any other word is taken for a library, so "vulkan" ends up among the libraries, where
// CheckTable reports it.
bool IsModuleName(const std::string& word) {
  return word == "app" || word == "game" || word.find('/') != std::string::npos;
}

// Reads rows of the form "game/core: engine/base sdl", which gives the module game/core with one
// use and one library.
std::vector<Module> ParseTable(std::istream& in) {
  std::vector<Module> table;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // Skipped rows still count, so the number kept in a module is its real line in the file.
    if (text.empty() || text[0] == '#') continue;
    const size_t colon = text.find(':');
    Module module{text.substr(0, colon), {}, {}, number};
    // Without the test for npos, colon + 1 would wrap round to 0 and a row without a colon would
    // list its own name as a use.
    std::istringstream words(colon == std::string::npos ? "" : text.substr(colon + 1));
    for (std::string word; words >> word;) {
      (IsModuleName(word) ? module.uses : module.libraries).insert(word);
    }
    table.push_back(module);
  }
  return table;
}

// A file that cannot be opened gives an empty table and no error, so a caller that relies on the
// rows has to check for that.
std::vector<Module> ReadTable(const fs::path& file) {
  std::ifstream in(file);
  return ParseTable(in);
}

// What is wrong with the table itself: a module that uses one not above it (so the graph can
// loop), the engine reaching the game or the program, the game or the program reaching a
// platform library, or a name the table does not know.
std::vector<std::string> CheckTable(const std::vector<Module>& table) {
  std::vector<std::string> problems;
  // Holds the modules of the rows already passed. A name is added after its own row has been
  // checked, so a module that uses itself or a later one is reported. When all uses point upwards,
  // the graph cannot loop.
  std::set<std::string> above;
  for (const Module& module : table) {
    const std::string where = "line " + std::to_string(module.line) + ": " + module.name;
    const bool inEngine = module.name.starts_with("engine/");
    for (const std::string& use : module.uses) {
      // Asked before the order, so an engine module that uses game/core is reported for crossing
      // the layer, and just once, wherever game/core stands.
      if (inEngine && !use.starts_with("engine/")) {
        problems.push_back(where + " is engine and may not use " + use);
      } else if (!above.contains(use)) {
        problems.push_back(where + " uses " + use + ", which is not above it");
      }
    }
    for (const std::string& library : module.libraries) {
      if (!KeptLibraries().contains(library)) {
        problems.push_back(where + " names an unknown library " + library);
      } else if (!inEngine && (library == "sdl" || library == "gl" || library == "bullet")) {
        problems.push_back(where + " is above the engine and may not use " + library);
      }
    }
    above.insert(module.name);
  }
  return problems;
}

// The module whose folder holds `path` (relative to the root), or nullptr.
const Module* ModuleOf(const std::vector<Module>& table, const std::string& path) {
  const Module* found = nullptr;
  for (const Module& module : table) {
    // The added slash keeps engine/ui from claiming a folder such as engine/uikit. When several
    // rows fit, the longest name wins: with rows game and game/core, game/core/signal.h belongs to
    // game/core and game/runner/x.h to game.
    if (path.starts_with(module.name + "/") &&
        (!found || module.name.size() > found->name.size())) {
      found = &module;
    }
  }
  return found;
}

// A header of the tree itself: its path starts with one of the layers' folders.
bool IsProjectHeader(const std::string& target) {
  return target.starts_with("engine/") || target.starts_with("game/") || target.starts_with("app/");
}

// Every #include under engine/, game/ and app/ of `root` that `table` does not allow, as
// "file:line: what is wrong".
std::vector<std::string> CheckIncludes(const fs::path& root, const std::vector<Module>& table) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> problems;
  std::vector<fs::path> files;
  for (const char* layer : {"engine", "game", "app"}) {
    if (!fs::exists(root / layer)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string path = fs::relative(file, root).generic_string();
    const Module* from = ModuleOf(table, path);
    if (!from) {
      problems.push_back(path + ": is in no module of the table");
      continue;
    }
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch match;
      if (!std::regex_search(text, match, include)) continue;
      const std::string where = path + ":" + std::to_string(number) + ": ";
      const std::string target = match[2];
      const bool angled = match[1] == "<";
      const std::string written = angled ? "<" + target + ">" : "\"" + target + "\"";
      // An angled include is a library's unless it names a project header.
      if (angled && !IsProjectHeader(target)) {
        for (const auto& [library, headers] : KeptLibraries()) {
          if (std::regex_search(target, headers) && !from->libraries.contains(library)) {
            problems.push_back(where + from->name + " may not include " + written + " (" + library +
                               ")");
          }
        }
        continue;
      }
      const Module* to = ModuleOf(table, target);
      if (!to) {
        problems.push_back(where + written +
                           " is in no module (includes are written from the repository root)");
      } else if (to != from && !from->uses.contains(to->name)) {
        problems.push_back(where + from->name + " may not include " + written + " (" + to->name +
                           ")");
      }
    }
  }
  return problems;
}

// The module table of docs/architecture.md, read back into the table's own words: rows
// "| module | what it is | uses |", where a bare name in the uses is a module of the row's layer.
std::vector<Module> ReadDocsTable(const fs::path& file) {
  std::ifstream in(file);
  std::vector<Module> table;
  std::string text;
  bool inTable = false;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.starts_with("| Module |")) {
      inTable = true;
      continue;
    }
    if (!inTable || text.starts_with("|---")) continue;
    // The first line that is not a row ends the reading, so later tables in the document are left
    // alone.
    if (!text.starts_with("| ")) break;
    std::vector<std::string> cells;
    // The leading bar is dropped so that the first cell is the module. "| engine/ui | widgets |
    // scene, gl |" gives engine/ui, widgets and "scene, gl", with nothing after the last bar.
    std::istringstream row(text.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
      // In a blank cell both searches give npos. The first erase then empties it, and the second
      // starts at npos + 1 = 0, which is valid on an empty string.
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    if (cells.size() < 3) break;
    Module module{cells[0], {}, {}, number};
    // For engine/ui the layer is engine, so a bare scene becomes engine/scene. A name without a
    // slash, such as app, is its own layer.
    const std::string layer = module.name.substr(0, module.name.find('/'));
    std::istringstream uses(cells[2]);
    for (std::string word; std::getline(uses, word, ',');) {
      word.erase(0, word.find_first_not_of(' '));
      if (word.empty() || word == "—") continue;
      // Asked before the layer is put in front, or gl in an engine row would turn into the module
      // engine/gl.
      if (KeptLibraries().contains(word)) {
        module.libraries.insert(word);
      } else {
        module.uses.insert(IsModuleName(word) ? word : layer + "/" + word);
      }
    }
    table.push_back(module);
  }
  return table;
}

// Writes a table in one fixed form for comparing. Rows keep their order, so a moved module shows
// up, while line numbers are left out because they differ between the two files.
std::string Describe(const std::vector<Module>& table) {
  std::string text;
  for (const Module& module : table) {
    text += module.name + ":";
    for (const std::string& use : module.uses) text += " " + use;
    for (const std::string& library : module.libraries) text += " " + library;
    text += "\n";
  }
  return text;
}

// Joined into one text, so a failed comparison prints all the problems together and no problems is
// simply "".
std::string Lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

const fs::path kRoot = SAWRUN_SOURCE_DIR;

TEST(LayerCheck, TheTreeKeepsToTheModuleTable) {
  const std::vector<Module> table = ReadTable(kRoot / "cmake/modules.txt");
  // An empty table passes CheckTable without a complaint, so a missing file has to be caught here.
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(Lines(CheckTable(table)), "");
  EXPECT_EQ(Lines(CheckIncludes(kRoot, table)), "");
}

TEST(LayerCheck, TheDocsShowTheModuleTableInItsOrder) {
  const std::vector<Module> docs = ReadDocsTable(kRoot / "docs/architecture.md");
  ASSERT_FALSE(docs.empty());
  EXPECT_EQ(Describe(docs), Describe(ReadTable(kRoot / "cmake/modules.txt")));
}

// A tree with one wrong include per file, held to the real table.
TEST(LayerCheck, WrongIncludesInAFixtureTreeAreEachReported) {
  const std::vector<Module> table = ReadTable(kRoot / "cmake/modules.txt");
  const std::vector<std::string> problems =
      CheckIncludes(fs::path(SAWRUN_FIXTURE_DIR) / "layers", table);
  const std::vector<std::string> expected = {
      "engine/base/angled_reaches_game.h:4: engine/base may not include <game/core/signal.h> "
      "(game/core)",
      "engine/runtime/back_edge.cpp:3: engine/runtime may not include "
      "\"engine/motion/scheduler.h\" (engine/motion)",
      "engine/scene/reaches_game.h:3: engine/scene may not include \"game/core/signal.h\" "
      "(game/core)",
      "engine/stray/orphan.cpp: is in no module of the table",
      "engine/ui/relative_include.cpp:3: \"canvas.h\" is in no module (includes are written from "
      "the "
      "repository root)",
      "engine/ui/uses_gl.cpp:3: engine/ui may not include <epoxy/gl.h> (gl)",
      "game/core/uses_bullet.h:3: game/core may not include <btBulletDynamicsCommon.h> (bullet)",
      "game/level/reaches_screens.h:4: game/level may not include \"game/screens/ui_manager.h\" "
      "(game/screens)",
      "game/runner/back_edge.cpp:4: game/runner may not include \"game/level/game_manager.h\" "
      "(game/level)",
      "game/runner/uses_sdl.cpp:3: game/runner may not include <SDL.h> (sdl)",
      "game/stray/orphan.cpp: is in no module of the table",
  };
  EXPECT_EQ(Lines(problems), Lines(expected));
}

TEST(LayerCheck, ATableThatLoopsOrCrossesALayerIsReported) {
  struct Case {
    const char* name;
    const char* table;
    const char* problem;  // "" when the table is sound
  };
  const Case cases[] = {
      {"sound", "engine/base:\nengine/scene: engine/base\ngame/core: engine/scene\n", ""},
      {"a loop", "engine/scene: engine/base\nengine/base: engine/scene\n",
       "line 1: engine/scene uses engine/base, which is not above it\n"},
      {"the engine using the game", "game/core:\nengine/base: game/core\n",
       "line 2: engine/base is engine and may not use game/core\n"},
      {"the game using SDL", "engine/base:\ngame/core: engine/base sdl\n",
       "line 2: game/core is above the engine and may not use sdl\n"},
      {"the program using Bullet", "app: bullet\n",
       "line 1: app is above the engine and may not use bullet\n"},
      {"an unknown library", "engine/base: vulkan\n",
       "line 1: engine/base names an unknown library vulkan\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.table);
    EXPECT_EQ(Lines(CheckTable(ParseTable(in))), c.problem);
  }
}

}  // namespace
