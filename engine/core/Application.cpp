/*
 * Holds application-wide settings and hooks that the host can replace: data path, URL opener,
 * reachability, quit flag and frame rate. The static methods share one state object per thread, so
 * a value set on one thread is not seen on another. Without hooks, URLs are only logged and the
 * network reads as reachable.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct AppState {
    std::filesystem::path dataPath;
    std::function<bool(const std::string&)> opener;
    std::function<NetworkReachability()> reachability;
    bool quit = false;
    int targetFrameRate = -1;
};

AppState& S() {
    thread_local AppState s;
    return s;
}

// The first usable place wins: XDG_DATA_HOME, then HOME, then the working directory. A variable
// set to an empty string counts as unset.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "linedrive";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "linedrive";
    return std::filesystem::current_path() / "linedrive-data";
}

bool IsWebUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("https://") && !starts("http://")) return false;
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and be
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no blanks or control characters
    return true;
}

}  // namespace

std::filesystem::path Application::persistentDataPath() {
    // The default is worked out on first use and kept, so later environment changes have no
    // effect. Setting an empty path brings the default back on the next read.
    if (S().dataPath.empty()) S().dataPath = DefaultDataPath();
    return S().dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) { S().dataPath = std::move(path); }

bool Application::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Debug::LogError("OpenURL refused a URL that is not http(s): " + url);
        return false;
    }
    if (!S().opener) {
        Debug::Log("OpenURL: " + url);
        return false;
    }
    return S().opener(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }

NetworkReachability Application::internetReachability() {
    return S().reachability ? S().reachability() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::SetReachabilityProvider(std::function<NetworkReachability()> provider) {
    S().reachability = std::move(provider);
}

// Only raises a flag; it stays set until ResetQuit, and whoever runs the loop has to poll
// quitRequested.
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }
RuntimePlatform Application::platform() {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

}  // namespace engine
