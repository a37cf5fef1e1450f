#pragma once
// The push-notification SDK of desktop runs: keeps the start-up the game made
// (app id, settings, display option) and delivers notifications the player
// opens to the opened handler on the main thread. Openings before EndInit
// wait for it, as on a phone where the tap launches the game.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "sdk/interfaces/PushSdk.h"

namespace engine {
class Runtime;
}

namespace sdk {

class LocalPush final : public engine::Subsystem, public PushSdk {
public:
    explicit LocalPush(engine::Runtime& runtime);
    static LocalPush& Current();

    // PushSdk
    void StartInit(const std::string& appId, const std::optional<std::string>& senderId) override;
    void HandleNotificationOpened(OpenedHandler handler) override;
    void Settings(const SettingsList& settings) override;
    void EndInit() override;
    void SetInFocusDisplaying(InFocusDisplay display) override { inFocus_ = display; }

    // The player opened a notification.
    void OpenNotification(const OpenedNotification& notification);

    bool initialised() const { return initialised_; }
    const std::string& appId() const { return appId_; }
    const std::optional<std::string>& senderId() const { return senderId_; }
    const SettingsList& settings() const { return settings_; }
    InFocusDisplay inFocusDisplay() const { return inFocus_; }

private:
    void Deliver(const OpenedNotification& notification);

    engine::Runtime& runtime_;
    bool initStarted_ = false;
    bool initialised_ = false;
    std::string appId_;
    std::optional<std::string> senderId_;
    OpenedHandler handler_;
    SettingsList settings_;
    InFocusDisplay inFocus_ = InFocusDisplay::InAppAlert;
    std::vector<OpenedNotification> waiting_;
};

}  // namespace sdk
