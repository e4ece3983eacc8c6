#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content_fixture.h"
#include "engine/assets/template.h"

namespace engine::testing {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

class BadContent : public ContentTest {
 protected:
  // Loads template `name` from `given` in a fresh store; returns the problems it reported.
  std::vector<std::string> ProblemsLoading(const Files& given, const std::string& name,
                                           bool& loaded) {
    // A new store for each call matters because nearly every caller uses the path
    // templates/A.json, and a store remembers both what it loaded and what failed. The files go in
    // first, since the source is moved into the store afterwards.
    auto source = std::make_unique<MemorySource>();
    for (const auto& [path, text] : given) source->Add(path, text);
    AssetStore fresh(std::move(source), registry);
    // Gives the new store the layer names of the fixture. Without them "layer": "Player" would be
    // unknown, and the message for a bad layer would list other names.
    fresh.SetProject(store->project());
    loaded = fresh.LoadTemplate(name) != nullptr;
    std::vector<std::string> lines;
    // Warnings are kept here, unlike in Errors(), so an empty result means that the load had
    // nothing at all to say.
    for (const ContentProblem& problem : fresh.problems()) lines.push_back(problem.Format());
    return lines;
  }
};

// Builds levels + 1 objects, each the only child of the one before. Deep(1) gives {"children":
// [{"children": []}]}.
std::string Deep(int levels) {
  std::string text = R"({"children": [)";
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  // Closes the inner objects only; the return adds the ending of the outermost one.
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

TEST_F(BadContent, EachProblemRefusesTheAssetWithOneMessageNamingFileAndPointer) {
  struct Case {
    const char* title;
    Files files;
    std::string expected;
    size_t problems = 1;  // a broken asset a file refers to adds the referrer's own message
  };
  const std::string probe = R"({"components": [{"type": "Probe", )";
  const Case cases[] = {
      {"broken JSON",
       {{"templates/A.json", R"({"name": "A",)"}},
       "templates/A.json: /: broken JSON: "},
      {"unknown component",
       {{"templates/A.json", R"({"components": [{"type": "Nope"}]})"}},
       "templates/A.json: /components/0/type: unknown component type 'Nope'"},
      {"base type added",
       {{"templates/A.json", R"({"components": [{"type": "Switchable"}]})"}},
       "templates/A.json: /components/0/type: Switchable is a base type; content cannot add it"},
      {"unknown field",
       {{"templates/A.json", probe + R"("colour": 1}]})"}},
       "templates/A.json: /components/0/colour: unknown field 'colour' of Probe"},
      {"unknown method",
       {{"templates/A.json", probe + R"("onPoke": [{"call": "Probe.Jump", "ref": "."}]}]})"}},
       "templates/A.json: /components/0/onPoke/0/call: Probe has no method 'Jump' that content may "
       "call"},
      {"call on an unknown type",
       {{"templates/A.json", probe + R"("onPoke": [{"call": "Ghost.Poke", "ref": "."}]}]})"}},
       "templates/A.json: /components/0/onPoke/0/call: unknown component type 'Ghost'"},
      {"call target without the component",
       {{"templates/A.json",
         probe +
             R"("onPoke": [{"call": "Probe.Poke", "ref": "Empty"}]}], "children": [{"name": "Empty"}]})"}},
       "templates/A.json: /components/0/onPoke/0/ref: the object at 'Empty' has no Probe"},
      {"text for a number",
       {{"templates/A.json", probe + R"("count": "three"}]})"}},
       "templates/A.json: /components/0/count: expected a whole number from -2147483648 to "
       "2147483647, got the text \"three\""},
      {"fraction for a whole number",
       {{"templates/A.json", probe + R"("count": 2.5}]})"}},
       "templates/A.json: /components/0/count: expected a whole number"},
      {"number out of range",
       {{"templates/A.json", probe + R"("count": 3000000000}]})"}},
       "templates/A.json: /components/0/count: 3000000000 is out of range (-2147483648 to "
       "2147483647)"},
      {"negative unsigned",
       {{"templates/A.json", probe + R"("big": -1}]})"}},
       "templates/A.json: /components/0/big: -1 is out of range (0 to 18446744073709551615)"},
      {"number for a flag",
       {{"templates/A.json", probe + R"("flag": 1}]})"}},
       "templates/A.json: /components/0/flag: expected true or false, got 1"},
      {"short vector",
       {{"templates/A.json", probe + R"("offset": [1, 2]}]})"}},
       "templates/A.json: /components/0/offset: expected a list of 3 numbers, got a list"},
      {"bad list element",
       {{"templates/A.json", probe + R"("numbers": [1, "x", 3]}]})"}},
       "templates/A.json: /components/0/numbers/1: expected a whole number"},
      {"unknown record field",
       {{"templates/A.json", probe + R"("stats": [{"hp": 1}, {"mana": 2}]}]})"}},
       "templates/A.json: /components/0/stats/1/mana: unknown field 'mana' of Stats"},
      {"unknown enum name",
       {{"templates/A.json", probe + R"("mood": "Sad"}]})"}},
       "templates/A.json: /components/0/mood: unknown Mood 'Sad' (one of Calm, Angry)"},
      {"unnamed enum number",
       {{"templates/A.json", probe + R"("mood": 5}]})"}},
       "templates/A.json: /components/0/mood: 5 is not a Mood (Calm, Angry)"},
      {"bad colour",
       {{"templates/A.json", probe + R"("tint": "#12345"}]})"}},
       "templates/A.json: /components/0/tint: expected a colour"},
      {"colour byte out of range",
       {{"templates/A.json", probe + R"("shade": [0, 0, 256]}]})"}},
       "templates/A.json: /components/0/shade/2: 256 is out of range (0 to 255)"},
      {"material main colour missing",
       {{"templates/A.json",
         R"({"components": [{"type": "MeshDrawer", "material": {"main": "_SColor"}}]})"}},
       "templates/A.json: /components/0/material/main: main colour '_SColor' is not among the "
       "material's colours"},
      {"material with too many colours",
       {{"templates/A.json", R"({"components": [{"type": "MeshDrawer", "material": {"colors":
          {"_A": "#000000", "_B": "#000000", "_C": "#000000", "_D": "#000000"}}}]})"}},
       "templates/A.json: /components/0/material/colors/_D: a material holds at most 4 colour "
       "properties"},
      {"unknown mesh",
       {{"templates/A.json", R"({"components": [{"type": "MeshDrawer", "mesh": "torus"}]})"}},
       "templates/A.json: /components/0/mesh: unknown PrimitiveMesh 'torus' (one of cube, "
       "cylinder, sphere, capsule, plane, quad)"},
      {"zero mass",
       {{"templates/A.json", R"({"components": [{"type": "RigidBody", "mass": 0}]})"}},
       "templates/A.json: /components/0/mass: the mass must be larger than 0"},
      {"unknown constraint flag",
       {{"templates/A.json", R"({"components": [{"type": "RigidBody", "constraints": 129}]})"}},
       "templates/A.json: /components/0/constraints: constraints combine 2, 4, 8"},
      {"flat box",
       {{"templates/A.json", R"({"components": [{"type": "BoxCollider", "size": [1, 0, 1]}]})"}},
       "templates/A.json: /components/0/size: every side of a box must be longer than 0"},
      {"capsule axis",
       {{"templates/A.json", R"({"components": [{"type": "CapsuleCollider", "direction": 3}]})"}},
       "templates/A.json: /components/0/direction: the direction is 0 (x), 1 (y) or 2 (z)"},
      {"unknown layer",
       {{"templates/A.json", R"({"layer": "Ghost"})"}},
       "templates/A.json: /layer: unknown layer 'Ghost' (project.json names Default, PixelCube, "
       "Player)"},
      {"layer number out of range",
       {{"templates/A.json", R"({"layer": 32})"}},
       "templates/A.json: /layer: expected a layer name or a number from 0 to 31, got 32"},
      {"unknown object key",
       {{"templates/A.json", R"({"colour": "red"})"}},
       "templates/A.json: /colour: unknown key 'colour' of an object"},
      {"missing template",
       {{"templates/A.json", probe + R"("spawn": {"template": "Nope"}}]})"}},
       "templates/A.json: /components/0/spawn: no template named 'Nope' (templates/Nope.json)"},
      {"missing instance",
       {{"templates/A.json", R"({"children": [{"instance": "Nope"}]})"}},
       "templates/A.json: /children/0/instance: no template named 'Nope' (templates/Nope.json)"},
      {"missing picture",
       {{"templates/A.json", probe + R"("picture": {"picture": "Nope"}}]})"}},
       "templates/A.json: /components/0/picture: no picture named 'Nope' (pictures/Nope.png)"},
      {"missing sprite",
       {{"templates/A.json", probe + R"("icon": {"sprite": "Nope"}}]})"}},
       "templates/A.json: /components/0/icon: no sprite named 'Nope' (sprites/Nope.png)"},
      {"missing data",
       {{"templates/A.json", probe + R"("catalogue": {"data": "Nope"}}]})"}},
       "templates/A.json: /components/0/catalogue: no data asset named 'Nope' (data/Nope.json)"},
      {"broken data",
       {{"templates/A.json", probe + R"("catalogue": {"data": "Cat"}}]})"},
        {"data/Cat.json", R"({"type": "Catalogue", "names": [1]})"}},
       "data/Cat.json: /names/0: expected a text, got 1",
       2},
      {"reference with the wrong form",
       {{"templates/A.json", probe + R"("spawn": "Other"}]})"}},
       "templates/A.json: /components/0/spawn: expected {\"template\": \"Name\"} or null, got the "
       "text \"Other\""},
      {"missing child",
       {{"templates/A.json", probe + R"("peer": {"ref": "Ghost"}}]})"}},
       "templates/A.json: /components/0/peer: no object at 'Ghost' in this file"},
      {"child without the component",
       {{"templates/A.json",
         probe + R"("peer": {"ref": "Empty"}}], "children": [{"name": "Empty"}]})"}},
       "templates/A.json: /components/0/peer: the object at 'Empty' has no Probe"},
      {"reference nested in a record",
       {{"templates/A.json",
         R"({"components": [{"type": "Button", "onClick": [{"call": "Probe.Poke", "ref": ".", "x": 1}]}]})"}},
       "templates/A.json: /components/0/onClick/0/x: unknown key 'x' in a call (call, ref)"},
      {"template name leaving the folder",
       {{"templates/A.json", probe + R"("spawn": {"template": "../secret"}}]})"}},
       "templates/A.json: /components/0/spawn: '../secret' is not a valid template name"},
      {"absolute picture path",
       {{"templates/A.json", probe + R"("picture": {"picture": "/etc/passwd"}}]})"}},
       "templates/A.json: /components/0/picture: '/etc/passwd' is not a valid picture name"},
      {"hidden data name",
       {{"templates/A.json", probe + R"("catalogue": {"data": "sub/.hidden"}}]})"}},
       "templates/A.json: /components/0/catalogue: 'sub/.hidden' is not a valid data asset name"},
      {"template containing itself",
       {{"templates/A.json", R"({"children": [{"instance": "A"}]})"}},
       "templates/A.json: /children/0/instance: template 'A' contains an instance of itself"},
      {"templates containing each other",
       {{"templates/A.json", R"({"children": [{"instance": "B"}]})"},
        {"templates/B.json", R"({"children": [{"instance": "A"}]})"}},
       "templates/B.json: /children/0/instance: template 'A' contains an instance of itself",
       2},
      {"override of a missing child",
       {{"templates/A.json",
         R"({"children": [{"instance": "B", "overrides": {"Ghost": {"active": false}}}]})"},
        {"templates/B.json", R"({})"}},
       "templates/A.json: /children/0/overrides/Ghost: the instance has no object at 'Ghost'"},
      {"override of a missing component",
       {{"templates/A.json",
         R"({"children": [{"instance": "B", "overrides": {".": {"Probe": {"count": 1}}}}]})"},
        {"templates/B.json", R"({})"}},
       "templates/A.json: /children/0/overrides/./Probe: the object at '.' has no component Probe"},
      {"overrides on a plain object",
       {{"templates/A.json", R"({"overrides": {}})"}},
       "templates/A.json: /overrides: overrides belong to template instances"},
      {"JSON nested without end",
       {{"templates/A.json", std::string(100000, '[')}},
       "templates/A.json: /: broken JSON: values nest deeper than 256 levels"},
      {"objects nested too deep",
       {{"templates/A.json", Deep(70)}},
       "objects nest deeper than 64 levels"},
      {"not an object",
       {{"templates/A.json", "[1, 2]"}},
       "templates/A.json: /: expected an object, got a list"},
      {"component not an object",
       {{"templates/A.json", R"({"components": [3]})"}},
       "templates/A.json: /components/0: expected a component {\"type\": \"Name\", ...fields}, got "
       "3"},
      {"invalid UTF-8",
       {{"templates/A.json", "{\"name\": \"\xff\xfe\"}"}},
       "templates/A.json: /: broken JSON: "},
      {"broken picture",
       {{"templates/A.json", probe + R"("picture": {"picture": "Bad"}}]})"},
        {"pictures/Bad.png", "not a png"}},
       "pictures/Bad.png: /: not a readable PNG picture",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    bool loaded = true;
    const std::vector<std::string> problems = ProblemsLoading(c.files, "A", loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(problems.size(), c.problems) << ::testing::PrintToString(problems);
    bool found = false;
    for (const std::string& line : problems)
      found = found || line.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among:\n"
                       << ::testing::PrintToString(problems);
  }
}

// Cuts one valid file at every possible length. Each shorter text must give null and at least one
// message; the message itself is left open, because it depends on where the cut falls.
TEST_F(BadContent, AFileCutShortAnywhereIsRefusedWithoutCrashing) {
  // Packs many forms into one text: a layer name, a list of records, a colour, a call, and
  // references to child B, which is only defined further down. The cuts therefore fall inside many
  // different constructs.
  const std::string good = R"({"name": "A", "layer": "Player", "components": [
    {"type": "Probe", "peer": {"ref": "B"}, "stats": [{"hp": 1}], "tint": "#FF00FF",
     "onPoke": [{"call": "Probe.Poke", "ref": "B"}]}],
    "children": [{"name": "B", "components": [{"type": "Probe"}]}]})";
  bool loaded = false;
  // The whole text has to load without a message first. If it were wrong to begin with, every
  // shortened copy would be refused for that reason and the loop would show nothing.
  ASSERT_TRUE(ProblemsLoading({{"templates/A.json", good}}, "A", loaded).empty());
  ASSERT_TRUE(loaded);
  // Runs from 0, an empty file, to size - 1, where only the final brace is gone. The full length
  // is left out because that text is valid.
  for (size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    const auto problems =
        ProblemsLoading({{"templates/A.json", good.substr(0, length)}}, "A", loaded);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(problems.empty());
  }
}

TEST_F(BadContent, AWarningForAnOpenEnumerationLoadsTheValue) {
  enum class Kind { A = 0, B = 1 };
  struct Holder : Switchable {
    Kind kind = Kind::A;
  };
  ComponentRegistry own;
  own.AddEnum<Kind>("Kind", {{"A", Kind::A}, {"B", Kind::B}}, true);
  own.AddComponentType<Holder>("Holder").Field("kind", &Holder::kind);
  auto source = std::make_unique<MemorySource>();
  source->Add("templates/A.json", R"({"components": [{"type": "Holder", "kind": 7}]})");
  AssetStore fresh(std::move(source), own);
  TemplatePtr loaded = fresh.LoadTemplate("A");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(fresh.problems().size(), 1u);
  EXPECT_TRUE(fresh.problems()[0].warning);
  EXPECT_EQ(fresh.problems()[0].Format(),
            "templates/A.json: /components/0/kind: 7 is not a Kind (A, B); it is loaded and "
            "skipped where it is used");
  EXPECT_EQ(static_cast<int>(Instantiate(loaded)->GetComponent<Holder>()->kind), 7);
}

// Uses real files, because a link cannot be expressed with the in-memory source. The store must
// look at where the link ends, not only at the name, which is a perfectly valid one.
TEST_F(BadContent, ALinkLeadingOutOfTheContentFolderIsNotFollowed) {
  namespace fs = std::filesystem;
  // The process number keeps test programs that run at the same time out of each other's folders.
  const fs::path root =
      fs::temp_directory_path() / ("sawrun_content_" + std::to_string(::getpid()));
  // Process numbers are used again in time, and create_symlink throws if the link already exists,
  // so remains of an earlier run are cleared first.
  fs::remove_all(root);
  fs::create_directories(root / "content" / "templates");
  { std::ofstream(root / "secret.json") << R"({"name": "Secret"})"; }
  // The target sits beside the content folder, not in it. It holds a valid template, so a refusal
  // can only come from its place.
  fs::create_symlink(root / "secret.json", root / "content" / "templates" / "Link.json");
  // Given a path, the store reads from that folder on disk.
  AssetStore folder(root / "content", registry);
  EXPECT_EQ(folder.LoadTemplate("Link"), nullptr);
  ASSERT_EQ(folder.problems().size(), 1u);
  EXPECT_EQ(folder.problems()[0].Format(),
            "templates/Link.json: /: the file lies outside the content folder");
  EXPECT_EQ(folder.LoadTemplate("../secret"), nullptr);
  fs::remove_all(root);
}

// A failure travels up the references: User is well formed itself, but it cannot load without the
// template that its spawn field names.
TEST_F(BadContent, AReferrerOfABrokenTemplateIsRefusedToo) {
  files->Add("templates/Broken.json", R"({"components": [{"type": "Nope"}]})");
  files->Add("templates/User.json",
             R"({"components": [{"type": "Probe", "spawn": {"template": "Broken"}}]})");
  EXPECT_EQ(store->LoadTemplate("User"), nullptr);
  // The cause comes first and the consequence second, because Broken is loaded while User is being
  // read.
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{
                "templates/Broken.json: /components/0/type: unknown component type 'Nope'",
                "templates/User.json: /components/0/spawn: template 'Broken' did not "
                "load (see its problems)"}));
  // The broken template is reported once, however often it is asked for.
  EXPECT_EQ(store->LoadTemplate("Broken"), nullptr);
  // Still two: the store remembers that Broken failed and answers with null without adding its
  // message again.
  EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
