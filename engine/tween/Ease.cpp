/*
 * Turns linear progress into eased progress and translates between curves and their written names.
 * EaseValue settles the two ends itself and hands what lies between to the matching tweeny curve
 * through Run. The name functions all read kNames, so a name can be parsed, printed and listed
 * from one table. A new curve therefore needs both a case in the switch and a row in that table.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <utility>

namespace quill {

namespace {
using tweeny::easing;

// clang-format off
constexpr std::array<std::pair<Ease, const char*>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};
// clang-format on

template <class E>
float Run(const E& e, float t) {
    // Begin 0 and end 1 make the curve's result a plain fraction, which callers scale to their own
    // values.
    return e.run(t, 0.0f, 1.0f);
}
}  // namespace

// Besides clamping, the first test is written as a negation so that NaN, which fails any
// comparison, also gives 0. Results between the ends may leave 0 to 1, since the back and elastic
// curves overshoot.
float EaseValue(Ease ease, float t) {
    // The exponential curves miss their ends by 2^-10; pin them so end values are exact.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(easing::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(easing::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(easing::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(easing::quadraticIn, t);
        case Ease::OutQuad:
            return Run(easing::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(easing::quadraticInOut, t);
        case Ease::InCubic:
            return Run(easing::cubicIn, t);
        case Ease::OutCubic:
            return Run(easing::cubicOut, t);
        case Ease::InOutCubic:
            return Run(easing::cubicInOut, t);
        case Ease::InQuart:
            return Run(easing::quarticIn, t);
        case Ease::OutQuart:
            return Run(easing::quarticOut, t);
        case Ease::InOutQuart:
            return Run(easing::quarticInOut, t);
        case Ease::InQuint:
            return Run(easing::quinticIn, t);
        case Ease::OutQuint:
            return Run(easing::quinticOut, t);
        case Ease::InOutQuint:
            return Run(easing::quinticInOut, t);
        case Ease::InExpo:
            return Run(easing::exponentialIn, t);
        case Ease::OutExpo:
            return Run(easing::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(easing::exponentialInOut, t);
        case Ease::InCirc:
            return Run(easing::circularIn, t);
        case Ease::OutCirc:
            return Run(easing::circularOut, t);
        case Ease::InOutCirc:
            return Run(easing::circularInOut, t);
        case Ease::InElastic:
            return Run(easing::elasticIn, t);
        case Ease::OutElastic:
            return Run(easing::elasticOut, t);
        case Ease::InOutElastic:
            return Run(easing::elasticInOut, t);
        case Ease::InBack:
            return Run(easing::backIn, t);
        case Ease::OutBack:
            return Run(easing::backOut, t);
        case Ease::InOutBack:
            return Run(easing::backInOut, t);
        case Ease::InBounce:
            return Run(easing::bounceIn, t);
        case Ease::OutBounce:
            return Run(easing::bounceOut, t);
        case Ease::InOutBounce:
            return Run(easing::bounceInOut, t);
    }
    // Reached when the value matches no enumerator, such as one cast from an integer; progress
    // then stays linear.
    return t;
}

// The match is exact and case-sensitive. An unknown name leaves `out` as it was, so a caller can
// preset a default.
bool EaseFromName(std::string_view name, Ease& out) {
    for (auto& [e, n] : kNames)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

// The returned text is a string literal, so the pointer stays valid and must not be freed.
const char* EaseName(Ease ease) {
    for (auto& [e, n] : kNames)
        if (e == ease) return n;
    // A value without a row reads as Linear, in line with the linear fallback in EaseValue.
    return "Linear";
}

// Names come out in table order, with the separator written before each one but the first.
std::string EaseNames() {
    std::string s;
    for (auto& [e, n] : kNames) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

}  // namespace quill
