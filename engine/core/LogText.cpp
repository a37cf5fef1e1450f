/*
 * Finds control characters in log text and replaces them with visible escapes, leaving all other
 * bytes unchanged.
 */
#include "engine/core/LogText.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool IsControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test below
    // 0x20 without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}
}  // namespace

bool LogText::HasControl(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControl); }

std::string LogText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (IsControl(c)) {
            // Backslash, x, two digits and the closing null: byte 0x1b becomes \x1b.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

LogText& LogText::Value(std::string_view outside) {
    if (HasControl(outside)) text_ += Escape(outside);
    else text_ += outside;
    return *this;
}

}  // namespace engine
