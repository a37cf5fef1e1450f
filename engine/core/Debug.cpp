#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    StderrSink stderrSink;
    bool stderrEnabled = true;
    std::vector<LogSink*> sinks;
};

LogState& State() {
    thread_local LogState state;
    return state;
}

// Texts from outside (URLs, file names, payloads) end up in log lines; a raw
// newline in one would start a line of its own that reads like a real one.
// Control characters are written as escapes, so one call is one line.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

std::string EscapeControl(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void StderrSink::Write(LogLevel level, std::string_view text, const Object*) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

CaptureSink::CaptureSink() { Debug::AddSink(this); }
CaptureSink::~CaptureSink() { Debug::RemoveSink(this); }

void CaptureSink::Write(LogLevel level, std::string_view text, const Object*) {
    entries.push_back({level, std::string(text)});
}

bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CaptureSink::ContainsSubstring(std::string_view part) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}

int CaptureSink::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

std::vector<std::string> CaptureSink::Texts() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.text);
    return out;
}

void Debug::Write(LogLevel level, std::string_view raw, const Object* context) {
    std::string escaped;
    if (HasControl(raw)) escaped = EscapeControl(raw);
    const std::string_view text = escaped.empty() ? raw : std::string_view(escaped);
    LogState& s = State();
    if (s.stderrEnabled) s.stderrSink.Write(level, text, context);
    // Copy: a sink may remove itself while being written to.
    const auto sinks = s.sinks;
    for (LogSink* sink : sinks) sink->Write(level, text, context);
}

void Debug::Log(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Debug::LogWarning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Debug::LogError(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Debug::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Debug::RemoveSink(LogSink* sink) {
    auto& v = State().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

}  // namespace engine
