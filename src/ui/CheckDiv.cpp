#include "src/ui/CheckDiv.h"

#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(CheckDiv) {
    t.Field("divBy", &CheckDiv::divBy);
    t.Field("num", &CheckDiv::num);
    t.Field("divByText", &CheckDiv::divByText);
    t.Field("numText", &CheckDiv::numText);
    t.Field("resultT", &CheckDiv::resultT);
    t.Method("onButton", &CheckDiv::onButton);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The label's text as a number, or nothing when the label is missing too.
std::optional<int> ReadLabel(const SceneField<engine::Text>& label) {
    if (const engine::Text* text = Required(label)) return CheckDiv::ParseInt(text->text);
    return std::nullopt;
}

}  // namespace

std::optional<int> CheckDiv::ParseInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus; a plus before a minus is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void CheckDiv::onButton() {
    const std::optional<int> divisor = ReadLabel(LD_FIELD(*this, divByText));
    if (!divisor) return;
    divBy = static_cast<float>(*divisor);
    const std::optional<int> dividend = ReadLabel(LD_FIELD(*this, numText));
    if (!dividend) return;
    num = static_cast<float>(*dividend);
    // fmod keeps the dividend's sign (-12 by 4 leaves -0, which equals 0) and
    // gives NaN for a divisor of 0, which equals nothing.
    const float r = std::fmod(num, divBy);
    const bool divisible = r == 0.0f;
    engine::Debug::Log(divisible ? "Div" : "Non-Div", this);
    if (engine::Text* result = resultT.get()) result->text = divisible ? "Divisible" : "Not Divisible";
    else engine::Debug::LogError("CheckDiv.resultT is not set", this);
}

void CheckDiv::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::R)) return;
    engine::SceneManager::ReloadActiveScene();
}
