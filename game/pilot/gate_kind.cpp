#include "game/pilot/gate_kind.h"

#include <array>

#include "game/runner/change_saw_wall.h"
#include "game/runner/wall_kinds.h"

namespace {

// The pointer form of the cast gives null on a mismatch instead of throwing.
template <class Kind>
bool Is(const Wall& gate) {
  return dynamic_cast<const Kind*>(&gate) != nullptr;
}

struct Kind {
  std::string_view name;
  bool (*is)(const Wall&);
};

constexpr std::array kKinds{
    Kind{"AddSawNumWall", &Is<AddSawNumWall>},
    Kind{"CutSawNumWall", &Is<CutSawNumWall>},
    Kind{"AddBladeNumWall", &Is<AddBladeNumWall>},
    Kind{"CutBladeNumWall", &Is<CutBladeNumWall>},
    Kind{"AddBladeLengthWall", &Is<AddBladeLengthWall>},
    Kind{"CutBladeLengthWall", &Is<CutBladeLengthWall>},
    Kind{"AddRotateSpeedWall", &Is<AddRotateSpeedWall>},
    Kind{"CutRotateSpeedWall", &Is<CutRotateSpeedWall>},
    Kind{"ChangeSawWall", &Is<ChangeSawWall>},
};

}  // namespace

const std::vector<std::string_view>& GateKinds() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    all.reserve(kKinds.size());
    for (const Kind& kind : kKinds) all.push_back(kind.name);
    return all;
  }();
  return names;
}

std::string_view GateKindOf(const Wall& gate) {
  for (const Kind& kind : kKinds) {
    if (kind.is(gate)) return kind.name;
  }
  return "Wall";
}
