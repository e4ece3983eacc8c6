#pragma once

// The program's version text, from the build's project version.
inline constexpr const char* kGameVersion = SAWRUN_VERSION_TEXT;
