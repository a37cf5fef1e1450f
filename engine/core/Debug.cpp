/*
 * Sends log lines to stderr and to the registered sinks. Plain text is escaped if it holds control
 * characters, while a LogText goes on as it stands; both paths end in Deliver, which does the
 * fan-out. The stderr switch and the sink list are kept per thread, so a sink gets lines only from
 * the thread that added it and must be removed on that same thread.
 */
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

// Hands one line to every sink.
void Deliver(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    if (s.stderrEnabled) s.stderrSink.Write(level, text, context);
    // Copy: a sink may remove itself while being written to.
    const auto sinks = s.sinks;
    // A sink added during this loop is not in the copy and gets its first line with the next call.
    for (LogSink* sink : sinks) sink->Write(level, text, context);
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
    // The view need not end in a null byte, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

CaptureSink::CaptureSink() { Debug::AddSink(this); }
CaptureSink::~CaptureSink() { Debug::RemoveSink(this); }

void CaptureSink::Write(LogLevel level, std::string_view text, const Object*) {
    // The text is copied because the view may point at the escaped string that Debug::Write drops
    // after delivery.
    entries.push_back({level, std::string(text)});
}

bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CaptureSink::ContainsSubstring(std::string_view part) const {
    // An empty part is found in every entry, but with no entries the answer is still false.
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

// Texts from outside (URLs, file names, payloads) end up in log lines; a raw
// newline in one would start a line of its own that reads like a real one.
// A plain text is therefore escaped whole; a LogText has escaped its values.
void Debug::Write(LogLevel level, std::string_view raw, const Object* context) {
    if (LogText::HasControl(raw)) Deliver(level, LogText::Escape(raw), context);
    else Deliver(level, raw, context);
}

// Escaping here would also flatten the line breaks of the fixed parts.
void Debug::Write(LogLevel level, const LogText& text, const Object* context) { Deliver(level, text.str(), context); }

void Debug::Log(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Debug::LogWarning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Debug::LogError(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }
void Debug::Log(const LogText& text, const Object* context) { Write(LogLevel::Info, text, context); }
void Debug::LogWarning(const LogText& text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Debug::LogError(const LogText& text, const Object* context) { Write(LogLevel::Error, text, context); }

void Debug::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Debug::RemoveSink(LogSink* sink) {
    auto& v = State().sinks;
    // Drops every entry equal to the pointer: a sink added twice gets each line twice, yet one
    // call removes it fully. An unknown pointer changes nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

}  // namespace engine
