#pragma once
// A log text put together from the writer's own fixed parts and values from
// outside (file names, URLs, payloads). The fixed parts reach the log as they
// are written, line breaks included, so a message laid out on two lines stays
// on two; each value has its control characters escaped as it is added, so
// outside text can never start a line of its own. Debug::Log and friends take
// a LogText as it is, and escape a plain string whole.

#include <string>
#include <string_view>

namespace engine {

class LogText {
public:
    // Only character arrays (string literals): a fixed part is the writer's
    // own text, never one read from outside.
    template <std::size_t N>
    explicit LogText(const char (&fixed)[N]) : text_(std::string_view(fixed)) {}

    template <std::size_t N>
    LogText& Fixed(const char (&fixed)[N]) {
        text_ += std::string_view(fixed);
        return *this;
    }
    // Appends outside text with \n, \r, \t or \xHH in place of its control
    // characters.
    LogText& Value(std::string_view outside);

    const std::string& str() const { return text_; }

    static bool HasControl(std::string_view text);
    static std::string Escape(std::string_view text);

private:
    std::string text_;
};

}  // namespace engine
