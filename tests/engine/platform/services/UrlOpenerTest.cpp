// Opening pages: the URL reaches the opener program as one argument with no
// shell in between, only web URLs are handed on, failures are logged, and
// Application::OpenURL goes through the installed opener.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/platform/services/UrlOpener.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::platform::RecordingUrlOpener;
using engine::platform::UrlOpener;

namespace {

// Gives each test a temporary directory, a script standing in for the browser and a captured log.
class UrlOpenerTest : public ::testing::Test {
protected:
    // The tests provoke errors on purpose, so stderr is muted and the entries are read from log_
    // instead.
    UrlOpenerTest() { Debug::SetStderrEnabled(false); }
    ~UrlOpenerTest() override {
        // The opener is process-wide: one installed by a test must not stay for the next.
        Application::SetUrlOpener(nullptr);
        Debug::SetStderrEnabled(true);
    }

    // A stand-in browser that writes its argument count, then each argument
    // on a line of its own, to `out`, and exits with `status`.
    std::filesystem::path Recorder(int status = 0) {
        const auto script = dir_.Path() / "browser";
        // The stream is a temporary, closed at the end of this statement. That matters because
        // Linux refuses to execute a file that is still open for writing. The count is written
        // with > and the arguments are appended with >>, so one URL gives the lines "1" and the
        // URL.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" > '" << Out().string() << "'\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << Out().string() << "'; done\n"
                              << "exit " << status << "\n";
        chmod(script.c_str(), 0755);
        return script;
    }
    std::filesystem::path Out() const { return dir_.Path() / "argv.txt"; }
    // Returns an empty list if the script has not run, as the file then does not exist.
    std::vector<std::string> Recorded() const {
        std::ifstream in(Out());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    engine::test::TempDir dir_;
    CaptureSink log_;
};

}  // namespace

TEST_F(UrlOpenerTest, TheUrlIsOneArgumentAndNoShellInterpretsIt) {
    UrlOpener opener(Recorder().string());
    // Every shell metacharacter that fits a URL without blanks: a shell would
    // split, substitute or run some of it and create the file.
    const std::string pwned = (dir_.Path() / "pwned").string();
    // A shell expands ${IFS} to whitespace, so each touch would get its file name although the URL
    // holds no blank.
    const std::string url =
        "https://example.com/a;touch${IFS}" + pwned + "&x='1'|`touch${IFS}" + pwned + "`$(touch${IFS}" + pwned + ")\"#";
    ASSERT_TRUE(opener.Open(url));
    // Open returns without waiting for the program to end, so reading the file before this could
    // find it missing or half written.
    opener.WaitForAll();
    // The first line is the argument count: "1" shows that the URL was not split.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::filesystem::exists(pwned));
    EXPECT_TRUE(log_.entries.empty());
}

// Covers other schemes, missing hosts, blanks and line breaks, a leading dash and the empty
// string. Capitals are refused too, so the scheme has to be in lower case.
TEST_F(UrlOpenerTest, OnlyWebUrlsAreHandedOn) {
    UrlOpener opener(Recorder().string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@example.com",
                            "http://", "https:///path", "https://exa mple.com", "https://example.com/\n--help",
                            "HTTPS://EXAMPLE.COM", "-https://example.com", ""}) {
        SCOPED_TRACE(url);
        // Cleared per URL, so the message found below must come from this one.
        log_.Clear();
        EXPECT_FALSE(opener.Open(url));
        EXPECT_TRUE(log_.ContainsSubstring("refused a URL that is not http(s)"));
    }
    // Lets any program that was started finish first; otherwise the file could appear after the
    // check.
    opener.WaitForAll();
    EXPECT_FALSE(std::filesystem::exists(Out())) << "no refused URL may start the program";
}

// Without escaping, a line break in the URL could make its remainder look like a separate log
// entry.
TEST_F(UrlOpenerTest, ARefusedUrlIsLoggedOnOneLineWithItsControlCharactersEscaped) {
    UrlOpener opener(Recorder().string());
    // Line feed, carriage return and tab get their letter forms, other control characters two hex
    // digits: byte 0x1b becomes \x1b. The explicit length 4 keeps the embedded zero byte, at which
    // a plain C string would end.
    const struct {
        std::string url, shown;
    } cases[] = {
        {"x\n[error] PlayerPrefs: forged", "x\\n[error] PlayerPrefs: forged"},
        {"x\r\t\x1b[2Ky", "x\\r\\t\\x1b[2Ky"},
        {std::string("x\0y\x7f", 4), "x\\x00y\\x7f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        log_.Clear();
        EXPECT_FALSE(opener.Open(c.url));
        ASSERT_EQ(log_.entries.size(), 1u);
        EXPECT_EQ(log_.entries[0].text, "OpenURL refused a URL that is not http(s): " + c.shown);
    }
}

// The two failures surface at different times: a program that cannot start makes Open return
// false, while a bad exit status is known only after Open has returned true.
TEST_F(UrlOpenerTest, FailuresToStartOrToOpenAreLogged) {
    UrlOpener missing((dir_.Path() / "no-such-browser").string());
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_TRUE(log_.ContainsSubstring("could not start " + missing.program()));

    UrlOpener failing(Recorder(3).string());
    EXPECT_TRUE(failing.Open("https://example.com/"));
    failing.WaitForAll();
    EXPECT_TRUE(log_.ContainsSubstring("exited with status 3"));
}

TEST_F(UrlOpenerTest, ApplicationOpensUrlsThroughTheInstalledOpener) {
    // The test keeps its own pointer so that it can change and read the recorder after installing
    // it.
    auto recorder = std::make_shared<RecordingUrlOpener>();
    UrlOpener::Install(recorder);
    EXPECT_TRUE(Application::OpenURL("https://linedrive.example/privacy"));
    EXPECT_FALSE(Application::OpenURL("intent://settings"));
    recorder->succeed = false;
    EXPECT_FALSE(Application::OpenURL("http://linedrive.example/"));
    // The intent URL is missing because it was refused before reaching the recorder; the last one
    // is listed although opening it failed.
    EXPECT_EQ(recorder->opened,
              (std::vector<std::string>{"https://linedrive.example/privacy", "http://linedrive.example/"}));
}
