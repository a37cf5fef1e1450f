// The device log's one-line guarantee: a plain text reaches the sinks with
// its control characters escaped, while a LogText keeps the line breaks of
// its own fixed parts and escapes only the outside values put into it.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

using namespace engine;

namespace {

class DebugTest : public ::testing::Test {
protected:
    DebugTest() { Debug::SetStderrEnabled(false); }
    ~DebugTest() override { Debug::SetStderrEnabled(true); }
    CaptureSink log;
};

TEST_F(DebugTest, PlainTextsAreEscapedWhole) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"no control characters", "no control characters"},
        {"a\n[error] forged", "a\\n[error] forged"},
        {"a\r\tb\x1b[2K", "a\\r\\tb\\x1b[2K"},
        {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        log.Clear();
        Debug::LogWarning(c.text);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, LogLevel::Warning);
        EXPECT_EQ(log.entries[0].text, c.shown);
    }
}

TEST_F(DebugTest, ALogTextKeepsItsOwnLineBreaksAndEscapesItsValues) {
    Debug::LogError(LogText("file path :\n").Value("/data/x\n[error] forged\t.dpd").Fixed("\nend"));
    Debug::Log(LogText("two\nlines"));
    Debug::LogWarning(LogText("value: ").Value(std::string("\0\x7f", 2)));
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries[0].text, "file path :\n/data/x\\n[error] forged\\t.dpd\nend");
    EXPECT_EQ(log.entries[1].level, LogLevel::Info);
    EXPECT_EQ(log.entries[1].text, "two\nlines");
    EXPECT_EQ(log.entries[2].level, LogLevel::Warning);
    EXPECT_EQ(log.entries[2].text, "value: \\x00\\x7f");
}

}  // namespace
