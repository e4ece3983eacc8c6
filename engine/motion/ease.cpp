/*
 * Maps each Ease value to a plain function through a table indexed by the enum's number. A new
 * curve needs its entry at the same position in both the enum and the table.
 */
#include "engine/motion/ease.h"

#include <tweeny.h>

namespace engine {
namespace {

using EaseFunction = float (*)(float);

// Wraps one tweeny curve object as an ordinary function, so that curves fit in one table. Running
// it from 0 to 1 makes the result the eased fraction itself.
template <const auto& Curve>
float Run(float t) {
  return Curve.run(t, 0.0f, 1.0f);
}

using tweeny::easing;

// Indexed by Ease, in declaration order.
constexpr EaseFunction kCurves[kEaseCount] = {
    Run<easing::linear>,           Run<easing::sinusoidalIn>,  Run<easing::sinusoidalOut>,
    Run<easing::sinusoidalInOut>,  Run<easing::quadraticIn>,   Run<easing::quadraticOut>,
    Run<easing::quadraticInOut>,   Run<easing::cubicIn>,       Run<easing::cubicOut>,
    Run<easing::cubicInOut>,       Run<easing::quarticIn>,     Run<easing::quarticOut>,
    Run<easing::quarticInOut>,     Run<easing::quinticIn>,     Run<easing::quinticOut>,
    Run<easing::quinticInOut>,     Run<easing::exponentialIn>, Run<easing::exponentialOut>,
    Run<easing::exponentialInOut>, Run<easing::circularIn>,    Run<easing::circularOut>,
    Run<easing::circularInOut>,    Run<easing::elasticIn>,     Run<easing::elasticOut>,
    Run<easing::elasticInOut>,     Run<easing::backIn>,        Run<easing::backOut>,
    Run<easing::backInOut>,        Run<easing::bounceIn>,      Run<easing::bounceOut>,
    Run<easing::bounceInOut>,
};

}  // namespace

// OutQuad is number 5, so entry 5 runs, and t = 0.5 gives 0.75. The index is not checked: `ease`
// must be a declared value.
float EvaluateEase(Ease ease, float t) {
  return kCurves[static_cast<int>(ease)](t);
}

}  // namespace engine
