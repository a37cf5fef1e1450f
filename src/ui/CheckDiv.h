#pragma once
// A divisibility checker on a small scene of its own: a button reads two
// integers from two labels and writes whether the first divides by the
// second; the key R reloads the scene.
//
// The labels are the texts of two entry fields. Text that is not a 32-bit
// decimal integer (blanks around it and a sign are fine) leaves the result
// as it was: the check is only run on two numbers.

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CheckDiv : public engine::Behaviour {
public:
    float divBy = 0.0f;  // the divisor last read
    float num = 0.0f;    // the dividend last read
    // Scene data.
    engine::Ref<engine::Text> divByText;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Text> resultT;

    // Bound to the scene's button.
    void onButton();

    void Update() override;

    // A 32-bit decimal integer with an optional sign and blanks around it;
    // nothing for anything else (empty, letters, fractions, out of range).
    static std::optional<int> ParseInt(std::string_view text);
};
