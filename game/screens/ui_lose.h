#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "game/screens/base_ui.h"

namespace engine {
class Text;
}

class PlayerGroup;

// What the lose screen says about one way a run runs out.
struct LoseReason {
  std::string Title;
  std::string Hint;
};

// The lose screen: it says what ended the run; its button writes the record (what the run paid
// in) and builds the same level again, without any change to the record.
class UILose : public BaseUI {
 public:
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> HintText;
  LoseReason OutOfRunners{"Out of runners!", "Mind the roadblocks\nand pick your gates."};
  LoseReason OutOfBlades{"Out of blades!", "Pass by the gates\nthat cut blades."};
  LoseReason OutOfBladeLength{"Blades worn away!", "Pass by the gates\nthat shorten blades."};

  void Show() override;
  void Hide() override;

  // The retry button's action.
  void ReStart();

  // What ended `group`'s run; nullptr while it still has runners, blades and blade length.
  const LoseReason* ReasonOf(const PlayerGroup& group) const;
};
