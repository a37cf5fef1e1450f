#pragma once
// The social SDK as the game uses it: start-up with two handlers, app
// activation, login with read permissions, logout, link sharing and graph
// queries.

#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class HttpMethod { Get, Post, Delete };

// The answer to a graph query: the raw body, or an error (never both; a body
// that is not valid JSON is reported as an error).
struct GraphResult {
    std::string rawResult;
    std::string error;
};

class SocialSdk {
public:
    using InitHandler = std::function<void()>;
    // True when the game is shown again, false when the SDK's own screens hide it.
    using HideHandler = std::function<void(bool isGameShown)>;
    using GraphHandler = std::function<void(const GraphResult&)>;

    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() = 0;
    virtual void Init(InitHandler onInitComplete, HideHandler onHideUnity) = 0;
    virtual void ActivateApp() = 0;

    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void LogOut() = 0;
    virtual void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                           const std::string& photoUrl) = 0;
    virtual void API(const std::string& query, HttpMethod method, GraphHandler handler) = 0;
};

}  // namespace sdk
