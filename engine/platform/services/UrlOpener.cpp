#include "engine/platform/services/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

extern char** environ;

namespace engine::platform {

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

// Children still running are left to finish on their own: their exit is no
// longer of interest, and waiting here could hold up the app's shutdown.
UrlOpener::~UrlOpener() = default;

bool UrlOpener::IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) rest = url.substr(8);
    else if (url.starts_with("http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    if (!opener) {
        Application::SetUrlOpener(nullptr);
        return;
    }
    Application::SetUrlOpener([opener](const std::string& url) { return opener->Open(url); });
}

bool UrlOpener::Open(const std::string& url) {
    ReapFinished();
    if (!IsWebUrl(url)) {
        Debug::LogError("OpenURL refused a URL that is not http(s): " + url);
        return false;
    }
    // argv is built from the two strings as they are: the program name and
    // the URL, each one element.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser reads nothing from the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Nor does it inherit the game's files (the store, the audio device).
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogError("OpenURL could not start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

int UrlOpener::ReapFinished() { return Collect(false); }

void UrlOpener::WaitForAll() { Collect(true); }

int UrlOpener::Collect(bool block) {
    int finished = 0;
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t r;
        do r = waitpid(*it, &status, block ? 0 : WNOHANG);
        while (r < 0 && errno == EINTR);
        if (r == 0) {
            ++it;
            continue;
        }
        if (r == *it) {
            ++finished;
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                Debug::LogError("OpenURL: " + program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
            else if (WIFSIGNALED(status))
                Debug::LogError("OpenURL: " + program_ + " was ended by signal " + std::to_string(WTERMSIG(status)));
        }
        it = children_.erase(it);  // finished, or no longer ours to wait for
    }
    return finished;
}

}  // namespace engine::platform
