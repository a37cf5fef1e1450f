/*
 * Stores the start-up calls in fields until EndInit opens the gate. Openings that come earlier sit
 * in waiting_ and are delivered in arrival order; later ones go straight to Deliver, which posts
 * to the SdkDispatcher.
 */
#include "sdk/push/LocalPush.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "sdk/common/SdkDispatcher.h"

namespace sdk {

LocalPush::LocalPush(engine::Runtime& runtime) : runtime_(runtime) {}

LocalPush& LocalPush::Current() { return engine::Runtime::Current().GetSubsystem<LocalPush>(); }

void LocalPush::StartInit(const std::string& appId, const std::optional<std::string>& senderId) {
    initStarted_ = true;
    appId_ = appId;
    senderId_ = senderId;
}

void LocalPush::HandleNotificationOpened(OpenedHandler handler) { handler_ = std::move(handler); }

void LocalPush::Settings(const SettingsList& settings) {
    for (const auto& s : settings) settings_.push_back(s);
}

void LocalPush::EndInit() {
    if (!initStarted_) {
        engine::Debug::LogError("push: EndInit without StartInit; notifications are off");
        return;
    }
    if (appId_.empty()) {
        engine::Debug::LogError("push: the app id is empty; notifications are off");
        return;
    }
    initialised_ = true;
    // Moving the list to a local leaves the loop a vector nothing else can append to; clear()
    // gives the moved-from member a known empty state.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& n : waiting) Deliver(n);
}

void LocalPush::OpenNotification(const OpenedNotification& notification) {
    if (!initialised_) {
        waiting_.push_back(notification);
        return;
    }
    Deliver(notification);
}

void LocalPush::Deliver(const OpenedNotification& notification) {
    // Without a handler the opening is dropped, so set one before EndInit. The lambda holds
    // copies, so replacing the handler later leaves posted deliveries unchanged.
    if (!handler_) return;
    runtime_.GetSubsystem<SdkDispatcher>().Post([handler = handler_, notification] { handler(notification); });
}

}  // namespace sdk
