#pragma once
// The bridge on desktops: no Android runtime, so every class lookup fails with
// a JavaError and the API level is −1.

#include <cstdint>
#include <functional>

#include "engine/platform/android/AndroidBridge.h"

namespace engine::android {

// Haptics on a desktop have no vibrator to reach. The front end may install a
// rumble handler (e.g. SDL_GameControllerRumble on the first pad); the engine
// itself stays free of SDL here.
class DesktopAndroidBridge final : public AndroidBridge {
public:
    // Returns whether a device rumbled.
    using RumbleHandler = std::function<bool(std::int64_t milliseconds)>;

    bool IsAndroid() const override { return false; }

    // Every lookup throws JavaError("java.lang.UnsupportedOperationException",
    // "no Android runtime: NAME").
    JavaClass FindClass(std::string_view name) override;

    void SetRumbleHandler(RumbleHandler handler) { rumble = std::move(handler); }
    // False without a handler or when the handler found no device.
    bool PlayRumble(std::int64_t milliseconds);

protected:
    std::int32_t ReadStaticInt(const JavaClass& type, std::string_view field) override;
    JavaObject ReadStaticObject(const JavaClass& type, std::string_view field) override;
    CallResult InvokeStatic(const JavaClass& type, std::string_view method, const Args& args,
                            ResultKind result) override;
    CallResult Invoke(const JavaObject& target, std::string_view method, const Args& args, ResultKind result) override;

private:
    RumbleHandler rumble;
};

}  // namespace engine::android
