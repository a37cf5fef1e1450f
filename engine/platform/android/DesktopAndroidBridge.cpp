/*
 * Answers for Android where there is none: class lookups, field reads and calls all end in
 * NoRuntime, which throws a JavaError naming what was asked for. PlayRumble is the exception and
 * goes to the installed handler.
 */
#include "engine/platform/android/DesktopAndroidBridge.h"

namespace engine::android {

namespace {

// Being [[noreturn]] lets the overrides below omit a return value.
[[noreturn]] void NoRuntime(std::string_view what) {
    throw JavaError("java.lang.UnsupportedOperationException", "no Android runtime: " + std::string(what));
}

}  // namespace

JavaClass DesktopAndroidBridge::FindClass(std::string_view name) { NoRuntime(name); }

std::int32_t DesktopAndroidBridge::ReadStaticInt(const JavaClass&, std::string_view field) { NoRuntime(field); }

JavaObject DesktopAndroidBridge::ReadStaticObject(const JavaClass&, std::string_view field) { NoRuntime(field); }

CallResult DesktopAndroidBridge::InvokeStatic(const JavaClass&, std::string_view method, const Args&, ResultKind) {
    NoRuntime(method);
}

CallResult DesktopAndroidBridge::Invoke(const JavaObject&, std::string_view method, const Args&, ResultKind) {
    NoRuntime(method);
}

// The order matters: calling an empty std::function throws std::bad_function_call, and a duration
// of 0 or less stops before the handler.
bool DesktopAndroidBridge::PlayRumble(std::int64_t milliseconds) {
    return rumble && milliseconds > 0 && rumble(milliseconds);
}

}  // namespace engine::android
