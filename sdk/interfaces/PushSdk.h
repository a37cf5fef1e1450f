#pragma once
// The push-notification SDK as the game uses it: a start-up sequence
// (StartInit, handler, settings, EndInit) and the in-focus display option.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// A notification the player opened.
struct OpenedNotification {
    std::string notificationId;
    std::string title;
    std::string body;
    std::string launchUrl;
};

// How a notification arriving while the game is in front is shown.
enum class InFocusDisplay { None, InAppAlert, Notification };

class PushSdk {
public:
    using OpenedHandler = std::function<void(const OpenedNotification&)>;
    using SettingsList = std::vector<std::pair<std::string, bool>>;

    virtual ~PushSdk() = default;

    virtual void StartInit(const std::string& appId, const std::optional<std::string>& senderId) = 0;
    virtual void HandleNotificationOpened(OpenedHandler handler) = 0;
    virtual void Settings(const SettingsList& settings) = 0;
    virtual void EndInit() = 0;
    virtual void SetInFocusDisplaying(InFocusDisplay display) = 0;
};

}  // namespace sdk
