/*
 * Gives the public bridge operations their common behaviour and leaves the Java work to the
 * virtual functions of a concrete bridge. An instance call such as CallInt goes through Checked,
 * which rejects a null target, and on to the virtual Invoke; static calls take the same path
 * through CheckedStatic and InvokeStatic. The typed wrapper states the ResultKind and then reads
 * the CallResult field that belongs to it. The error builders give concrete bridges one wording
 * for the same failure. Current and SetCurrent work on one slot that holds the bridge in use.
 */
#include "engine/platform/android/AndroidBridge.h"

#include <utility>

#include "engine/platform/android/DesktopAndroidBridge.h"

namespace engine::android {

namespace {

std::shared_ptr<AndroidBridge>& CurrentSlot() {
    thread_local std::shared_ptr<AndroidBridge> current;
    return current;
}

// CallBool with the method "hasVibrator" on an empty JavaObject, for example, reports "cannot
// reach hasVibrator through a null object".
JavaError NullTarget(std::string_view what, std::string_view member) {
    return JavaError("java.lang.NullPointerException",
                     "cannot reach " + std::string(member) + " through a null " + std::string(what));
}

}  // namespace

AndroidBridge::~AndroidBridge() = default;

const char* ResultKindName(ResultKind kind) {
    switch (kind) {
        case ResultKind::Void: return "void";
        case ResultKind::Bool: return "boolean";
        case ResultKind::Int: return "int";
        case ResultKind::Object: return "Object";
    }
    // Reached only by a value cast from outside the enum. Because the switch has no default, a
    // compiler can warn when a new kind is left out.
    return "?";
}

std::shared_ptr<AndroidBridge> AndroidBridge::Current() {
    auto& current = CurrentSlot();
    // Fills an empty slot on demand, both at first use and after SetCurrent(nullptr), so the
    // caller gets a usable bridge instead of a null pointer.
    if (!current) current = std::make_shared<DesktopAndroidBridge>();
    return current;
}

void AndroidBridge::SetCurrent(std::shared_ptr<AndroidBridge> bridge) { CurrentSlot() = std::move(bridge); }

int AndroidBridge::SdkInt() {
    // This test has to come first: the desktop bridge's FindClass throws, so −1 must be returned
    // before any lookup starts.
    if (!IsAndroid()) return -1;
    const JavaClass version = FindClass("android.os.Build$VERSION");
    return GetStaticInt(version, "SDK_INT");
}

std::int32_t AndroidBridge::GetStaticInt(const JavaClass& type, std::string_view field) {
    if (!type) throw NullTarget("class", field);
    return ReadStaticInt(type, field);
}

JavaObject AndroidBridge::GetStaticObject(const JavaClass& type, std::string_view field) {
    if (!type) throw NullTarget("class", field);
    return ReadStaticObject(type, field);
}

CallResult AndroidBridge::CheckedStatic(const JavaClass& type, std::string_view method, const Args& args,
                                        ResultKind result) {
    if (!type) throw NullTarget("class", method);
    return InvokeStatic(type, method, args, result);
}

CallResult AndroidBridge::Checked(const JavaObject& target, std::string_view method, const Args& args,
                                  ResultKind result) {
    if (!target) throw NullTarget("object", method);
    return Invoke(target, method, args, result);
}

void AndroidBridge::CallStaticVoid(const JavaClass& type, std::string_view method, const Args& args) {
    CheckedStatic(type, method, args, ResultKind::Void);
}

bool AndroidBridge::CallStaticBool(const JavaClass& type, std::string_view method, const Args& args) {
    // The kind passed and the field read must agree: CallResult starts out as false, 0 and an
    // empty object, so a mismatch would quietly yield a default.
    return CheckedStatic(type, method, args, ResultKind::Bool).boolValue;
}

std::int32_t AndroidBridge::CallStaticInt(const JavaClass& type, std::string_view method, const Args& args) {
    return CheckedStatic(type, method, args, ResultKind::Int).intValue;
}

JavaObject AndroidBridge::CallStaticObject(const JavaClass& type, std::string_view method, const Args& args) {
    // The CallResult is a temporary and JavaObject is move-only, so the handle is moved out before
    // the temporary dies and the caller becomes its owner.
    return std::move(CheckedStatic(type, method, args, ResultKind::Object).object);
}

void AndroidBridge::CallVoid(const JavaObject& target, std::string_view method, const Args& args) {
    Checked(target, method, args, ResultKind::Void);
}

bool AndroidBridge::CallBool(const JavaObject& target, std::string_view method, const Args& args) {
    return Checked(target, method, args, ResultKind::Bool).boolValue;
}

std::int32_t AndroidBridge::CallInt(const JavaObject& target, std::string_view method, const Args& args) {
    return Checked(target, method, args, ResultKind::Int).intValue;
}

JavaObject AndroidBridge::CallObject(const JavaObject& target, std::string_view method, const Args& args) {
    return std::move(Checked(target, method, args, ResultKind::Object).object);
}

// A static void call of "run" on class "a.B" with a long and an int reads "static void
// a.B.run(long, int)".
JavaError AndroidBridge::NoSuchMethod(std::string_view className, std::string_view method, const Args& args,
                                      bool isStatic, ResultKind result) {
    return JavaError("java.lang.NoSuchMethodError", std::string(isStatic ? "static " : "") + ResultKindName(result) +
                                                        " " + std::string(className) + "." + std::string(method) + "(" +
                                                        DescribeArgKinds(args) + ")");
}

JavaError AndroidBridge::NoSuchField(std::string_view className, std::string_view field, std::string_view type) {
    return JavaError("java.lang.NoSuchFieldError",
                     "static " + std::string(type) + " " + std::string(className) + "." + std::string(field));
}

JavaError AndroidBridge::ForeignHandle(std::string_view what) {
    return JavaError("java.lang.IllegalArgumentException", std::string(what) + " handle was made by another bridge");
}

}  // namespace engine::android
