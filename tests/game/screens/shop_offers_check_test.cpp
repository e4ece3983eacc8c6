#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_content_fixture.h"

namespace {

// A shop template with `offers` entries against a catalogue of three models.
class ShopOffersCheck : public GameContentTest {
 protected:
  static std::string Name(int offers) { return "Shop" + std::to_string(offers); }

  std::vector<std::string> ShopErrors(int offers) {
    files->Add("templates/Plate.json", R"({})");
    files->Add("data/saws.json", R"({"type": "SawConfig", "resources": [
        {"Platform": {"template": "Plate"}, "BladeList": [{"template": "Plate"}]},
        {"Platform": {"template": "Plate"}, "BladeList": [{"template": "Plate"}]},
        {"Platform": {"template": "Plate"}, "BladeList": [{"template": "Plate"}]}]})");
    std::string refs;
    std::string children;
    for (int i = 0; i < offers; ++i) {
      const std::string name = "Offer" + std::to_string(i);
      refs += std::string(i ? ", " : "") + R"({"ref": "Row/)" + name + R"("})";
      children += std::string(i ? ", " : "") + R"({"name": ")" + name +
                  R"(", "components": [{"type": "UISawOption"}]})";
    }
    files->Add("templates/" + Name(offers) + ".json", R"({"components": [{"type": "UISelectSaw",
        "OptionsRoot": {"ref": "Row"}, "Options": [)" + refs +
                                                          R"(]}],
      "children": [{"name": "Row", "children": [)" + children +
                                                          "]}]}");
    store->LoadTemplate(Name(offers));
    std::vector<std::string> errors;
    for (const engine::ContentProblem& problem : store->problems()) {
      if (!problem.warning) errors.push_back(problem.Format());
    }
    return errors;
  }
};

TEST_F(ShopOffersCheck, AShopOffersNoMoreModelsThanTheCatalogueHasAfterTheFirst) {
  for (int offers : {0, 1, 2}) EXPECT_EQ(ShopErrors(offers), std::vector<std::string>{});
  EXPECT_EQ(ShopErrors(3), std::vector<std::string>{
                               "templates/Shop3.json: /components/0/Options: 3 offers, but "
                               "data/saws.json has 2 models after the first (offer i shows model "
                               "i + 1): give at most 2"});
}

}  // namespace
