#include <gtest/gtest.h>

#include "engine/assets/content_check.h"
#include "engine/assets/read_context.h"
#include "game/screens/screen_checks.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/ui_dict.h"

namespace {

// Content that opens the settings screen (as the HUD's settings button will).
class OpensSettings : public engine::Switchable {};

class ScreenContentCheck : public ScreensContentTest {
 protected:
  ScreenContentCheck() {
    registry.AddComponentType<OpensSettings>("OpensSettings")
        .Validate([](const OpensSettings&, engine::ReadContext& ctx, const std::string& pointer) {
          CheckScreenTemplate(ctx, pointer, UIDict::UISetting);
        });
  }

  // Fresh content in which UIWin carries its own class, with `file` replaced by `text` (or
  // left out when `text` is empty).
  void Reset(const std::string& file = "", const std::string& text = "") {
    ResetContent(text.empty() ? file : "");
    files->Add("templates/UIWin.json", ScreenTemplate("UIWin", "RecordingUIWin"));
    // The sandbox scene places a screen manager of its own; emptied, it leaves each problem
    // reported once, from the main scene.
    files->Add("scenes/demo01.json", R"({"objects": []})");
    if (!text.empty()) files->Add(file, text);
  }

  std::vector<std::string> Errors() {
    const engine::ContentReport report = engine::CheckContent(*store);
    std::vector<std::string> lines;
    for (const auto& problem : report.problems) {
      if (!problem.warning) lines.push_back(problem.Format());
    }
    return lines;
  }
};

TEST_F(ScreenContentCheck, ScreensThatCannotOpenAreRefusedNamingTheFileThatOpensThem) {
  const std::string noScreen = R"({"name": "X", "layer": "UI", "components": [{"type": "UiBox"}]})";
  struct Case {
    const char* what;
    const char* file;
    std::string text;  // empty: the file is not there
    const char* expected;
  };
  const Case cases[] = {
      {"a screen template whose root has no screen", "templates/UILose.json", noScreen,
       "scenes/Main.json: /objects/1/components/2: the root of templates/UILose.json has no "
       "UILose screen component"},
      {"a screen's own class missing from its root", "templates/UIWin.json",
       ScreenTemplate("UIWin", "RecordingScreen"),
       "scenes/Main.json: /objects/1/components/2: the root of templates/UIWin.json has no UIWin "
       "screen component"},
      {"no toast template", "templates/Toast.json", "",
       "scenes/Main.json: /objects/1/components/2: toasts need their template: there is no "
       "templates/Toast.json"},
      {"a toast without a label", "templates/Toast.json",
       R"({"name": "Toast", "components": [{"type": "UiBox"}, {"type": "Toast"}]})",
       "scenes/Main.json: /objects/1/components/2: templates/Toast.json has no Text to show the "
       "message in"},
      {"content that opens a screen without a template", "scenes/Opener.json",
       R"({"objects": [{"name": "Hud", "components": [{"type": "OpensSettings"}]}]})",
       "scenes/Opener.json: /objects/0/components/0: the screen UISetting has no template: there "
       "is no templates/UISetting.json"},
  };
  Reset();
  ASSERT_EQ(Errors(), std::vector<std::string>{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(c.file, c.text);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.expected});
  }
}

}  // namespace
