#pragma once
// The engine's way into Android's Java classes: class handles, static fields,
// static and instance calls with typed arguments and results.
//
// The model follows Unity's AndroidJavaClass/AndroidJavaObject, kept
// C++-shaped: handles (JavaClass, JavaObject) only own a reference and are
// released when destroyed; every operation goes through the bridge that made
// them. Overloads are chosen from the argument kinds (Arg), the way Java
// chooses them from static types; the caller states the result kind by the
// operation it calls (CallStaticObject, CallBool, ...).
//
// Errors are never swallowed: a missing class, field or method, or an
// exception thrown by Java, reaches the caller as JavaError with the Java
// exception's class and message, and leaves nothing pending on the Java side.
//
// One bridge serves the process (Current/SetCurrent): the desktop bridge by
// default, the JNI bridge in the Android build, a fake in tests. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/android/Arg.h"
#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaObject.h"

namespace engine::android {

// What a call returns. A Void call may reach a method that returns something;
// the result is dropped, as in Java.
enum class ResultKind { Void, Bool, Int, Object };

const char* ResultKindName(ResultKind kind);  // void, boolean, int, Object

struct CallResult {
    bool boolValue = false;
    std::int32_t intValue = 0;
    JavaObject object;
};

class AndroidBridge {
public:
    // The app's player activity class, whose static field "currentActivity"
    // holds the running activity. The app may name another (SetPlayerActivityClass).
    static constexpr std::string_view DefaultPlayerActivityClass = "com.velta.player.VeltaPlayer";

    AndroidBridge() = default;
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;
    virtual ~AndroidBridge();

    // The process-wide bridge; a DesktopAndroidBridge until SetCurrent is
    // given another. SetCurrent(nullptr) goes back to the desktop bridge.
    // Handles keep working only with the bridge that made them.
    static std::shared_ptr<AndroidBridge> Current();
    static void SetCurrent(std::shared_ptr<AndroidBridge> bridge);

    // True when Android's classes can be reached.
    virtual bool IsAndroid() const = 0;

    // android.os.Build$VERSION.SDK_INT, read afresh on every call; −1 when not
    // on Android. The class handle is released before a failure is passed on.
    int SdkInt();

    const std::string& PlayerActivityClass() const { return playerActivityClass; }
    void SetPlayerActivityClass(std::string className) { playerActivityClass = std::move(className); }

    // Binary class name with dots, nested classes after '$':
    // "android.os.Build$VERSION". Slashes are accepted too.
    virtual JavaClass FindClass(std::string_view name) = 0;

    std::int32_t GetStaticInt(const JavaClass& type, std::string_view field);
    // Null handle when the field holds null.
    JavaObject GetStaticObject(const JavaClass& type, std::string_view field);

    void CallStaticVoid(const JavaClass& type, std::string_view method, const Args& args = {});
    bool CallStaticBool(const JavaClass& type, std::string_view method, const Args& args = {});
    std::int32_t CallStaticInt(const JavaClass& type, std::string_view method, const Args& args = {});
    JavaObject CallStaticObject(const JavaClass& type, std::string_view method, const Args& args = {});

    void CallVoid(const JavaObject& target, std::string_view method, const Args& args = {});
    bool CallBool(const JavaObject& target, std::string_view method, const Args& args = {});
    std::int32_t CallInt(const JavaObject& target, std::string_view method, const Args& args = {});
    JavaObject CallObject(const JavaObject& target, std::string_view method, const Args& args = {});

protected:
    // `type` and `target` are never null here; the public operations check that.
    virtual std::int32_t ReadStaticInt(const JavaClass& type, std::string_view field) = 0;
    virtual JavaObject ReadStaticObject(const JavaClass& type, std::string_view field) = 0;
    virtual CallResult InvokeStatic(const JavaClass& type, std::string_view method, const Args& args,
                                    ResultKind result) = 0;
    virtual CallResult Invoke(const JavaObject& target, std::string_view method, const Args& args,
                              ResultKind result) = 0;

    // The errors every bridge reports alike.
    static JavaError NoSuchMethod(std::string_view className, std::string_view method, const Args& args, bool isStatic,
                                  ResultKind result);
    static JavaError NoSuchField(std::string_view className, std::string_view field, std::string_view type);
    static JavaError ForeignHandle(std::string_view what);

private:
    CallResult CheckedStatic(const JavaClass& type, std::string_view method, const Args& args, ResultKind result);
    CallResult Checked(const JavaObject& target, std::string_view method, const Args& args, ResultKind result);

    std::string playerActivityClass{DefaultPlayerActivityClass};
};

}  // namespace engine::android
