#pragma once

namespace window_test {

// "WindowUi": a title at the top, a column of three buttons laid out by a vertical group, a
// fill bar and a radial fill, over a camera's background. Button "Play" counts its clicks in
// UiFixtureClicks().
void RegisterUiScene();
int& UiFixtureClicks();
// The title's name in the scene and its text.
inline constexpr const char* kTitleName = "Title";
inline constexpr const char* kTitleText = "Level 12";

}  // namespace window_test
