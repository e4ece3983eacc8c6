// Sounds as content: {"sound": "Name"} finds sounds/Name.wav or sounds/Name.ogg, decodes it once
// and refuses what is missing or broken.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/content_check.h"
#include "engine/assets/content_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine::testing {
namespace {

using SoundContent = ContentTest;

// A mono 16-bit WAVE file of `frames` silent frames.
std::string SilentWave(uint32_t frames) {
  std::string out = "RIFF____WAVEfmt ";
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(8000, 4);
  put(16000, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(frames * 2, 4);
  out.append(frames * 2, '\0');
  return out;
}

TEST_F(SoundContent, AReferenceLoadsTheSoundOnceForEveryHolder) {
  files->Add("sounds/Click.wav", SilentWave(80));
  files->Add("templates/Press.json",
             R"({"components": [{"type": "Button", "clickSound": {"sound": "Click"}}]})");
  SceneObject* first = Instantiate(store->LoadTemplate("Press"));
  SceneObject* second = Instantiate(store->LoadTemplate("Press"));
  ASSERT_TRUE(first && second) << ::testing::PrintToString(Errors());
  const SoundPtr sound = first->GetComponent<Button>()->clickSound;
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->name(), "Click");
  EXPECT_DOUBLE_EQ(sound->seconds(), 0.01);
  EXPECT_EQ(second->GetComponent<Button>()->clickSound, sound);
  EXPECT_EQ(store->LoadSound("Click"), sound);
}

TEST_F(SoundContent, AMissingOrBrokenSoundIsRefusedNamingTheFileThatWantsIt) {
  files->Add("project.json", R"({"firstScene": "Main"})");
  files->Add("scenes/Main.json", R"({"objects": [{"instance": "Press"}]})");
  files->Add("templates/Press.json", R"({"components": [
    {"type": "Button", "clickSound": {"sound": "Nope"}},
    {"type": "Button", "clickSound": {"sound": "Broken"}}]})");
  files->Add("sounds/Broken.ogg", "OggS but not really");
  files->Add("sounds/notes.txt", "not a sound");
  const ContentReport report = CheckContent(*store);
  std::ostringstream out;
  report.Print(out);
  EXPECT_EQ(out.str(),
            "warning: sounds/notes.txt: /: ignored: not a sound file this program reads\n"
            "templates/Press.json: /components/0/clickSound: no sound named 'Nope' "
            "(sounds/Nope.wav or .ogg)\n"
            "sounds/Broken.ogg: /: not a readable Ogg Vorbis file\n"
            "templates/Press.json: /components/1/clickSound: sound 'Broken' did not load (see "
            "its problems)\n"
            "scenes/Main.json: /objects/0/instance: template 'Press' did not load (see its "
            "problems)\n");
}

TEST_F(SoundContent, TheCheckCountsTheSounds) {
  files->Add("project.json", R"({"firstScene": "Main"})");
  files->Add("scenes/Main.json", R"({"objects": []})");
  files->Add("sounds/Click.wav", SilentWave(8));
  files->Add("sounds/Tick.wav", SilentWave(8));
  const ContentReport report = CheckContent(*store);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(Errors());
  EXPECT_EQ(report.sounds, 2);
}

}  // namespace
}  // namespace engine::testing
