#pragma once
// Easing curves: how a tween's progress maps onto its value. The standard
// Penner set, each taking linear progress t in [0, 1] to eased progress with
// Ease(0) = 0 and Ease(1) = 1 exactly; Back and Elastic overshoot in between.
// Scene data names them by their enumerator ("OutQuad", "InOutBack", ...).

namespace engine {

enum class Ease {
    Linear,
    // clang-format off
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // clang-format on
};

// The easing every tween gets unless it names another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t; t outside [0, 1] is clamped.
float ApplyEase(Ease ease, float t);

}  // namespace engine
