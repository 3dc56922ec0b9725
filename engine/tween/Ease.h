#pragma once
// Easing curves for tweens and keyed animation. Every curve maps 0 to 0 and 1 to 1 exactly, so
// a finished tween lands on its end value.
#include <string>
#include <string_view>

namespace quill {

// One family per line reads better than one name per line.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Eased progress for `t` in [0, 1]; values outside are clamped.
float EaseValue(Ease ease, float t);
/// The name written in content files ("OutQuad"); false when unknown.
bool EaseFromName(std::string_view name, Ease& out);
const char* EaseName(Ease ease);
/// Every name EaseFromName accepts, comma separated (for content messages).
std::string EaseNames();

}  // namespace quill
