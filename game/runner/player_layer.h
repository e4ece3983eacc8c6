#pragma once

namespace engine {
class SceneObject;
}

// Whether `object` is on the layer named "Player", the layer of the runners' bodies that
// take gates, hit roadblocks and reach the finish.
bool IsOnPlayerLayer(const engine::SceneObject& object);
