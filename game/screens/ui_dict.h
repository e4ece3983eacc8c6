#pragma once

#include <array>

// The screen names. Each is at once the key of the open-screen registry, the name of the
// screen's template and the name of the screen class on that template's root.
struct UIDict {
  static constexpr const char* UIParkour = "UIParkour";
  static constexpr const char* UISelectSaw = "UISelectSaw";
  static constexpr const char* UILose = "UILose";
  static constexpr const char* UIWin = "UIWin";
  static constexpr const char* UISetting = "UISetting";
  static constexpr const char* UIPinBall = "UIPinBall";

  static constexpr std::array<const char*, 6> All = {UIParkour, UISelectSaw, UILose,
                                                     UIWin,     UISetting,   UIPinBall};
};
