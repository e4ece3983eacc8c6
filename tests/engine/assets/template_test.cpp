#include "engine/assets/template.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/assets/object_writer.h"
#include "engine/render/mesh_drawer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine::testing {
namespace {

using Templates = ContentTest;

// References are paths from the template's root, with "." for the root itself. The field decides
// what a path yields: peer takes the Probe on Left, while other and targets take game objects. The
// three Probes have different labels and Right has a count of its own, so a lookup that lands on
// the wrong node shows up in the checks. Leaf has no component and starts inactive.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "layer": "Player",
  "position": [1, 2, 3],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [
    {"type": "Probe", "label": "root", "peer": {"ref": "Left"}, "other": {"ref": "Left/Leaf"},
     "targets": [{"ref": "."}, {"ref": "Right"}],
     "onPoke": [{"call": "Probe.Poke", "ref": "Right"}]}
  ],
  "children": [
    {"name": "Left", "components": [{"type": "Probe", "label": "left"}],
     "children": [{"name": "Leaf", "active": false}]},
    {"name": "Right", "components": [{"type": "Probe", "label": "right", "count": 7}]}
  ]
})";

TEST_F(Templates, InstantiateCopiesTreePlacementAndFields) {
  files->Add("templates/Panel.json", kPanel);
  TemplatePtr panel = store->LoadTemplate("Panel");
  ASSERT_TRUE(panel) << ::testing::PrintToString(Errors());

  SceneObject* parent = CreateSceneObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  SceneObject* copy = Instantiate(panel, &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Panel");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(copy->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(2, 2, 2));
  ASSERT_EQ(copy->transform().childCount(), 2);
  Transform* leaf = copy->transform().Find("Left/Leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(leaf->object().activeSelf());
  EXPECT_EQ(copy->transform().Find("Right")->object().GetComponent<Probe>()->count, 7);
}

TEST_F(Templates, ReferencesAndCallsPointIntoEachCopy) {
  files->Add("templates/Panel.json", kPanel);
  TemplatePtr panel = store->LoadTemplate("Panel");
  ASSERT_TRUE(panel);
  SceneObject* first = Instantiate(panel);
  SceneObject* second = Instantiate(panel);
  for (SceneObject* copy : {first, second}) {
    auto* probe = copy->GetComponent<Probe>();
    Probe* left = copy->transform().Find("Left")->object().GetComponent<Probe>();
    Probe* right = copy->transform().Find("Right")->object().GetComponent<Probe>();
    EXPECT_EQ(probe->peer.Get(), left);
    EXPECT_EQ(probe->other.Get(), &copy->transform().Find("Left/Leaf")->object());
    ASSERT_EQ(probe->targets.size(), 2u);
    EXPECT_EQ(probe->targets[0].Get(), copy);
    EXPECT_EQ(probe->targets[1].Get(), &right->object());
    probe->onPoke.Invoke();
    EXPECT_EQ(right->pokes, 1);
  }
}

TEST_F(Templates, OnCreatedRunsOnceTheWholeCopyExistsWithItsReferences) {
  files->Add("templates/Panel.json", kPanel);
  SceneObject* copy = Instantiate(store->LoadTemplate("Panel"));
  auto* probe = copy->GetComponent<Probe>();
  EXPECT_EQ(probe->onCreatedCalls, 1);
  EXPECT_EQ(probe->enableCalls, 1);
  EXPECT_TRUE(probe->peerSetInOnCreated);
  EXPECT_EQ(probe->childCountInOnCreated, 2);
}

TEST_F(Templates, AnInactiveRootIsCopiedAsleep) {
  files->Add("templates/Sleeper.json",
             R"({"active": false, "components": [{"type": "Probe"}, {"type": "Solo"}]})");
  SceneObject* copy = Instantiate(store->LoadTemplate("Sleeper"));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Probe>()->onCreatedCalls, 0);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Probe>()->onCreatedCalls, 1);
}

TEST_F(Templates, PrototypesRunNoLifecycleAndRegisterNoSingleton) {
  files->Add("templates/Single.json", R"({"components": [{"type": "Solo", "value": 4}]})");
  TemplatePtr single = store->LoadTemplate("Single");
  ASSERT_TRUE(single);
  EXPECT_EQ(Solo::Instance(), nullptr);
  SceneObject* copy = Instantiate(single);
  ASSERT_NE(Solo::Instance(), nullptr);
  EXPECT_EQ(&Solo::Instance()->object(), copy);
  EXPECT_EQ(Solo::Instance()->value, 4);
}

TEST_F(Templates, EveryCopyHasItsOwnMaterial) {
  files->Add("templates/Cube.json", R"({"components": [{"type": "MeshDrawer",
      "material": {"main": "_SColor", "colors": {"_SColor": "#808080"}}}]})");
  TemplatePtr cube = store->LoadTemplate("Cube");
  ASSERT_TRUE(cube) << ::testing::PrintToString(Errors());
  auto* a = Instantiate(cube)->GetComponent<MeshDrawer>();
  auto* b = Instantiate(cube)->GetComponent<MeshDrawer>();
  a->material.SetColor(Color(1, 0, 0));
  EXPECT_EQ(a->material.GetColor("_SColor"), Color(1, 0, 0));
  EXPECT_EQ(b->material.color(), Color32(128, 128, 128).ToColor());
  EXPECT_EQ(Instantiate(cube)->GetComponent<MeshDrawer>()->material.color(),
            Color32(128, 128, 128).ToColor());
}

TEST_F(Templates, InstancesTakeOverridesOfPlacementPropertiesAndFields) {
  files->Add("templates/Panel.json", kPanel);
  files->Add("templates/Screen.json", R"({
    "components": [{"type": "Probe", "peer": {"ref": "Board/Right"}}],
    "children": [
      {"instance": "Panel", "name": "Board", "position": [0, 5, 0],
       "overrides": {
         ".": {"Probe": {"label": "overridden", "peer": {"ref": "Board/Right"}}},
         "Right": {"active": false, "Probe": {"count": 9}},
         "Left/Leaf": {"name": "Renamed", "active": true}
       },
       "children": [{"name": "Extra"}]}
    ]})");
  TemplatePtr screen = store->LoadTemplate("Screen");
  ASSERT_TRUE(screen) << ::testing::PrintToString(Errors());
  SceneObject* copy = Instantiate(screen);
  Transform* board = copy->transform().Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->localPosition(), glm::vec3(0, 5, 0));
  EXPECT_EQ(board->localScale(), glm::vec3(2, 2, 2));  // kept from the template
  auto* boardProbe = board->object().GetComponent<Probe>();
  EXPECT_EQ(boardProbe->label, "overridden");
  Transform* right = board->Find("Right");
  EXPECT_FALSE(right->object().activeSelf());
  EXPECT_EQ(right->object().GetComponent<Probe>()->count, 9);
  // The override re-points the reference to Right; the template pointed it at Left.
  EXPECT_EQ(boardProbe->peer.Get(), right->object().GetComponent<Probe>());
  // Untouched references of the template still point inside the instance.
  EXPECT_EQ(boardProbe->other.Get(), &board->Find("Left/Renamed")->object());
  EXPECT_TRUE(board->Find("Left/Renamed")->object().activeSelf());
  EXPECT_NE(board->Find("Extra"), nullptr);
  EXPECT_EQ(board->childCount(), 3);
  EXPECT_EQ(copy->GetComponent<Probe>()->peer.Get(), right->object().GetComponent<Probe>());
  // The template itself is unchanged by the overrides.
  EXPECT_EQ(Instantiate(store->LoadTemplate("Panel"))->GetComponent<Probe>()->label, "root");
}

TEST_F(Templates, FieldsOfEveryKindRead) {
  files->Add("pictures/Dot.png",
             std::vector<uint8_t>(EncodePng(Picture("Dot", 1, 1, {Color32(1, 2, 3, 4)}))));
  files->Add("sprites/Coin.png", std::vector<uint8_t>(EncodePng(Picture("Coin", 2, 1, {{}, {}}))));
  files->Add("data/Cat.json",
             R"({"type": "Catalogue", "names": ["a", "b"], "stats": [{"hp": 3}]})");
  files->Add("templates/Other.json", R"({})");
  files->Add("templates/All.json", R"({"components": [{"type": "Probe",
    "flag": true, "count": -5, "big": 18446744073709551615, "ratio": 0.5, "precise": 1e-9,
    "label": "hi", "size": [1, 2], "offset": [3, 4, 5], "tint": [0.5, 0.25, 1],
    "shade": "#10203040", "mood": "Angry", "numbers": [1, 2, 3],
    "stats": [{"hp": 1}, {"speed": 2.5}], "single": {"hp": 42},
    "spawn": {"template": "Other"}, "picture": {"picture": "Dot"}, "icon": {"sprite": "Coin"},
    "catalogue": {"data": "Cat"}, "enabled": false}]})");
  TemplatePtr all = store->LoadTemplate("All");
  ASSERT_TRUE(all) << ::testing::PrintToString(Errors());
  auto* p = Instantiate(all)->GetComponent<Probe>();
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -5);
  EXPECT_EQ(p->big, 18446744073709551615ull);
  EXPECT_EQ(p->ratio, 0.5f);
  EXPECT_EQ(p->precise, 1e-9);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->size, glm::vec2(1, 2));
  EXPECT_EQ(p->offset, glm::vec3(3, 4, 5));
  EXPECT_EQ(p->tint, Color(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(p->shade, Color32(0x10, 0x20, 0x30, 0x40));
  EXPECT_EQ(p->mood, Mood::Angry);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->stats.size(), 2u);
  EXPECT_EQ(p->stats[0].hp, 1);
  EXPECT_EQ(p->stats[1].hp, 10);
  EXPECT_EQ(p->stats[1].speed, 2.5f);
  EXPECT_EQ(p->single.hp, 42);
  EXPECT_EQ(p->spawn, store->LoadTemplate("Other"));
  ASSERT_TRUE(p->picture);
  EXPECT_EQ(p->picture->GetPixel32(0, 0), Color32(1, 2, 3, 4));
  ASSERT_TRUE(p->icon);
  EXPECT_EQ(p->icon->width(), 2);
  ASSERT_TRUE(p->catalogue);
  EXPECT_EQ(p->catalogue->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->catalogue, store->LoadData<Catalogue>("Cat"));
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->onCreatedCalls, 1);
  EXPECT_EQ(p->enableCalls, 0);
}

TEST_F(Templates, ATemplateMayReferToItselfAsAField) {
  files->Add("templates/Spawner.json",
             R"({"components": [{"type": "Probe", "spawn": {"template": "Spawner"}}]})");
  TemplatePtr spawner = store->LoadTemplate("Spawner");
  ASSERT_TRUE(spawner) << ::testing::PrintToString(Errors());
  SceneObject* copy = Instantiate(spawner);
  EXPECT_EQ(copy->GetComponent<Probe>()->spawn, spawner);
  EXPECT_NE(Instantiate(copy->GetComponent<Probe>()->spawn), nullptr);
}

// Numbers compared with a tolerance: Euler angles go through a rotation and back.
void ExpectSameJson(const Json& a, const Json& b, const std::string& where = "") {
  // Numbers are handled before the type check because JSON keeps integers and floating point
  // numbers as different types: 90 and 90.00001 would fail it although they count as equal here.
  if (a.is_number() && b.is_number()) {
    EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-4) << where;
    return;
  }
  // A failed ASSERT leaves only the current call. The calling loop goes on, so one run can report
  // several differing paths.
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_object()) {
    // Equal sizes together with the lookup of each key of a in b prove that both objects have the
    // same keys, so no second pass from b to a is needed.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (const auto& [key, value] : a.items()) {
      // Indexing a const object with a missing key is undefined, so the key must be confirmed
      // before b[key].
      ASSERT_TRUE(b.contains(key)) << where << "/" << key;
      ExpectSameJson(value, b[key], where + "/" + key);
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i)
      ExpectSameJson(a[i], b[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(a, b) << where;
  }
}

TEST_F(Templates, WritingACopyAndLoadingItAgainGivesTheSameTree) {
  files->Add("templates/Panel.json", kPanel);
  files->Add("templates/Screen.json", R"({
    "components": [{"type": "Button", "onClick": [{"call": "Probe.Poke", "ref": "Board/Right"}]},
                   {"type": "MeshDrawer", "mesh": "sphere",
                    "material": {"main": "_SColor", "colors": {"_SColor": [0.1, 0.2, 0.3, 1]},
                                 "emission": "#FF0000"}}],
    "children": [{"instance": "Panel", "name": "Board", "rotation": [10, 20, 30],
                  "overrides": {"Right": {"Probe": {"mood": "Angry", "stats": [{"hp": 2}]}}}}]})");
  SceneObject* copy = Instantiate(store->LoadTemplate("Screen"));
  ASSERT_NE(copy, nullptr) << ::testing::PrintToString(Errors());
  const Json written = WriteTemplateJson(*copy, registry, &store->project());

  files->Add("templates/Written.json", written.dump());
  TemplatePtr reloaded = store->LoadTemplate("Written");
  ASSERT_TRUE(reloaded) << ::testing::PrintToString(Errors());
  SceneObject* second = Instantiate(reloaded);
  const Json rewritten = WriteTemplateJson(*second, registry, &store->project());
  ExpectSameJson(written, rewritten);

  // The reloaded copy behaves like the original: its call reaches its own Right.
  second->GetComponent<Button>()->Click();
  EXPECT_EQ(second->transform().Find("Board/Right")->object().GetComponent<Probe>()->pokes, 1);
  EXPECT_EQ(written["layer"], "Default");
  EXPECT_EQ(written["children"][0]["layer"], "Player");
}

TEST_F(Templates, ScenesLoadByNameThroughTheSceneManager) {
  files->Add("templates/Panel.json", kPanel);
  files->Add("scenes/Level.json", R"({"objects": [
    {"name": "Manager", "components": [{"type": "Probe", "peer": {"ref": "World/Right"}}]},
    {"instance": "Panel", "name": "World"}
  ]})");
  store->InstallSceneSource();
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  runtime.Frame();
  EXPECT_EQ(SceneManager::activeSceneName(), "Level");
  const auto& roots = SceneManager::GetActiveScene().rootObjects();
  ASSERT_EQ(roots.size(), 2u);
  auto* manager = roots[0]->GetComponent<Probe>();
  EXPECT_EQ(manager->peer.Get(),
            roots[1]->transform().Find("Right")->object().GetComponent<Probe>());
  // A reference to a later root is bound before the earlier root wakes.
  EXPECT_TRUE(manager->peerSetInOnCreated);
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

}  // namespace
}  // namespace engine::testing
