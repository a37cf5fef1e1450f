#pragma once
// The device log. Every line has a level and a text; sinks decide where lines
// go (stderr with a level prefix by default, a capture sink in tests).
// Control characters in a plain text (a newline inside a URL or a file name)
// reach every sink escaped as \n, \r, \t or \xHH, so such a call is always
// one line. A LogText keeps the line breaks of its fixed parts and escapes
// only the outside values in it (engine/core/LogText.h).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogText.h"

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Receives every log line. Sinks are called on the main thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text, const Object* context) = 0;
};

// Writes "[info] TEXT", "[warning] TEXT" or "[error] TEXT" to stderr.
class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text, const Object* context) override;
};

// Keeps every line in memory; tests read `entries`. Installs itself on
// construction and removes itself on destruction.
class CaptureSink final : public LogSink {
public:
    CaptureSink();
    ~CaptureSink() override;
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    void Write(LogLevel level, std::string_view text, const Object* context) override;

    bool Contains(std::string_view text) const;              // any line equal to text
    bool ContainsSubstring(std::string_view part) const;     // any line containing part
    int Count(std::string_view text) const;                  // lines equal to text
    std::vector<std::string> Texts() const;
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;
};

class Debug {
public:
    static void Log(std::string_view text, const Object* context = nullptr);
    static void LogWarning(std::string_view text, const Object* context = nullptr);
    static void LogError(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
    static void Log(const LogText& text, const Object* context = nullptr);
    static void LogWarning(const LogText& text, const Object* context = nullptr);
    static void LogError(const LogText& text, const Object* context = nullptr);
    static void Write(LogLevel level, const LogText& text, const Object* context = nullptr);

    // Sinks are not owned. The stderr sink is installed by default; turning it
    // off keeps test output quiet.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetStderrEnabled(bool enabled);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
