#pragma once
// Opens web pages in the user's browser. The URL goes to the opener program
// (xdg-open) as one argument of its own, started directly with posix_spawnp:
// no shell ever sees the URL, so quotes, semicolons or $( ) in it stay text.
// Only http and https URLs without blanks or control characters are handed
// on; anything else is refused with an error in the log.
//
// The program is not waited for (a browser may take its time); finished
// children are collected at the next Open and by ReapFinished, and a failed
// start or a non-zero exit is logged.

#include <sys/types.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open");
    virtual ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Whether the URL was handed to the opener program.
    virtual bool Open(const std::string& url);

    // Makes `opener` the one Application::OpenURL hands URLs to (null: none).
    static void Install(std::shared_ptr<UrlOpener> opener);
    // http:// or https://, a host, no blanks or control characters.
    static bool IsWebUrl(std::string_view url);

    const std::string& program() const { return program_; }
    // Collects finished openers without blocking; returns how many finished.
    int ReapFinished();
    // Blocks until every started opener has finished (tests, orderly shutdown).
    void WaitForAll();

private:
    int Collect(bool block);

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine::platform
