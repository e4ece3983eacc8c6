#pragma once

namespace engine {

class Audio;
class LocalAudio;

// The audio service of the current Runtime, like the other outside services: the silent
// stand-in unless the program (a window run with a sound device) or a test installs another.
// Installed audio is not owned.
namespace AudioService {
Audio& Get();
// nullptr restores the stand-in.
void Set(Audio* audio);
// The stand-in, also while another is installed.
LocalAudio& Local();
}  // namespace AudioService

}  // namespace engine
