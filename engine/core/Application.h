#pragma once
// What the game asks of the app around it: the persistent data folder,
// opening a URL, network reachability, quitting. The platform layer installs
// the real services; headless runs and tests get safe stand-ins.

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { LinuxPlayer, Android };

class Application {
public:
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Opens an http(s) URL in the browser; other schemes are refused with an
    // error in the log. Returns whether the request was handed on.
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static NetworkReachability internetReachability();
    static void SetReachabilityProvider(std::function<NetworkReachability()> provider);

    static void Quit();
    static bool quitRequested();
    static void ResetQuit();
    static RuntimePlatform platform();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
