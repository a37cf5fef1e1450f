#pragma once
// An in-memory Android for tests of game code: the player activity, the
// vibrator service, android.os.Build$VERSION and android.os.VibrationEffect,
// with every vibrator call recorded as readable text.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"

namespace engine::android {

// What it offers, at the API level in `settings` (read on every call):
//   android.os.Build$VERSION       static int SDK_INT
//   <PlayerActivityClass()>        static Object currentActivity (an android.app.Activity)
//   android.app.Activity           Object getSystemService(String): "vibrator" gives the
//                                  vibrator, other names null
//   android.os.VibrationEffect     (API 26+) static int DEFAULT_AMPLITUDE = -1;
//                                  createOneShot(long, int), createWaveform(long[], int),
//                                  createWaveform(long[], int[], int); arguments checked
//                                  as Android checks them (IllegalArgumentException)
//   android.os.Vibrator            vibrate(long), vibrate(long[], int),
//                                  vibrate(VibrationEffect) (API 26+), boolean hasVibrator(),
//                                  boolean hasAmplitudeControl() (API 26+), cancel()
// Anything else fails as it would on a phone: NoClassDefFoundError,
// NoSuchFieldError, NoSuchMethodError.
//
// VibratorCalls() holds one line per call that reached the vibrator, even one
// that then threw: "vibrate(30)", "vibrate([0, 30, 20], -1)",
// "vibrate(createOneShot(30, -1))", "hasVibrator()", "cancel()". The Java
// stand-ins of the JNI tests write the same lines.
class FakeAndroidBridge final : public AndroidBridge {
public:
    struct Settings {
        int sdkInt = 33;
        bool hasVibrator = true;
        bool hasAmplitudeControl = true;
    };

    FakeAndroidBridge();
    explicit FakeAndroidBridge(Settings settings);
    ~FakeAndroidBridge() override;

    Settings settings;

    bool IsAndroid() const override { return true; }
    JavaClass FindClass(std::string_view name) override;

    const std::vector<std::string>& VibratorCalls() const;
    // Every bridge operation, one line each: "FindClass android.os.Build$VERSION",
    // "GetStaticInt android.os.Build$VERSION.SDK_INT",
    // "CallStatic android.os.VibrationEffect.createOneShot(30, -1)",
    // "Call android.os.Vibrator.vibrate(createOneShot(30, -1))".
    const std::vector<std::string>& Trace() const;
    void ClearRecords();

    // From now on the member ("android.os.Vibrator.vibrate" — every overload —
    // or a static field such as "android.os.Build$VERSION.SDK_INT") throws
    // the given Java exception, until StopThrowing.
    void ThrowFrom(std::string member, std::string exceptionClass, std::string message);
    void StopThrowing();

    // Handles made by this bridge that are still alive.
    int LiveReferences() const;

    struct State;

protected:
    std::int32_t ReadStaticInt(const JavaClass& type, std::string_view field) override;
    JavaObject ReadStaticObject(const JavaClass& type, std::string_view field) override;
    CallResult InvokeStatic(const JavaClass& type, std::string_view method, const Args& args,
                            ResultKind result) override;
    CallResult Invoke(const JavaObject& target, std::string_view method, const Args& args, ResultKind result) override;

private:
    static const std::string& OwnerOf(const JavaClass& type);
    CallResult Dispatch(const std::string& owner, std::string_view method, const Args& args, bool isStatic,
                        ResultKind result);

    std::shared_ptr<State> state;
};

}  // namespace engine::android
