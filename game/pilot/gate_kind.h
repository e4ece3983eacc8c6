#pragma once

#include <string_view>
#include <vector>

class Wall;

// The kinds of gate a level can hold, by the names their components are registered under.
const std::vector<std::string_view>& GateKinds();

// The kind of `gate`, one of GateKinds(); "Wall" for a plain gate that only announces itself.
std::string_view GateKindOf(const Wall& gate);
