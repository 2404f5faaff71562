#pragma once
// Easing functions: map linear progress 0..1 to eased progress.
#include <optional>
#include <string_view>

namespace Orvane {

enum class Ease : int {
    Unset = 0,  // the service's default (OutQuad)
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
    Max
};

namespace EaseUtility {
// Eased progress for `t` in 0..1 (Unset means the default ease). Back and elastic overshoot.
float Evaluate(Ease ease, float t);
// "InQuad", "OutBounce", "Linear", ... (case-insensitive); none for an unknown name.
std::optional<Ease> FromName(std::string_view name);
const char* Name(Ease ease);
} // namespace EaseUtility

} // namespace Orvane
