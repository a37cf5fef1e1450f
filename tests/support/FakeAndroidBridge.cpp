/*
 * Plays the Java side of the bridge from a table of methods, each with its parameter types, result
 * kind, first API level and body. A call on a handle is written to the trace, matched against the
 * table, made to throw if a test asked for that, and otherwise run. Handles are FakeRef objects
 * that point to a fake Java object and to the state they share with the bridge, which holds the
 * records, the planned exceptions and the count of live handles. Class lookups and static fields
 * follow the same pattern without the table.
 */
#include "tests/support/FakeAndroidBridge.h"

#include <algorithm>
#include <utility>

namespace engine::android {

namespace {

constexpr const char* kVersion = "android.os.Build$VERSION";
constexpr const char* kEffect = "android.os.VibrationEffect";
constexpr const char* kVibrator = "android.os.Vibrator";
constexpr const char* kActivity = "android.app.Activity";
constexpr int kDefaultAmplitude = -1;
// The API level that brings in VibrationEffect and the methods that depend on it. Below it they
// behave as if they did not exist.
constexpr int kEffectsSince = 26;

// A fake Java object: its class and how it reads in the records.
struct FakeObject {
    std::string className;
    std::string text;
    bool isClass = false;
};

}  // namespace

// The bridge and every FakeRef own this together, so a handle that outlives the bridge can still
// lower the live count when it is destroyed.
struct FakeAndroidBridge::State {
    int live = 0;
    std::vector<std::string> vibratorCalls;
    std::vector<std::string> trace;
    // Maps "class.member" to the exception class and message to throw.
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> throws;
    // There is one activity and one vibrator per bridge. Handles to them are made anew, but they
    // all point to these objects.
    std::shared_ptr<const FakeObject> activity = std::make_shared<FakeObject>(FakeObject{kActivity, "activity", false});
    std::shared_ptr<const FakeObject> vibrator = std::make_shared<FakeObject>(FakeObject{kVibrator, "vibrator", false});

    // The entry stays in place after throwing, so the member fails on every call until the map is
    // cleared. The key holds no parameter types, which is why it covers all overloads.
    void ThrowIfTold(const std::string& member) const {
        const auto it = throws.find(member);
        if (it != throws.end()) throw JavaError(it->second.first, it->second.second);
    }
};

namespace {

class FakeRef final : public JavaRef {
public:
    FakeRef(std::shared_ptr<FakeAndroidBridge::State> state_, std::shared_ptr<const FakeObject> object_)
        : state(std::move(state_)), object(std::move(object_)) {
        // The count is of handles, not of objects: asking twice for the vibrator and keeping both
        // results adds 2.
        ++state->live;
    }
    ~FakeRef() override { --state->live; }

    std::string ClassName() const override { return object->className; }

    std::shared_ptr<FakeAndroidBridge::State> state;
    std::shared_ptr<const FakeObject> object;
};

using State = FakeAndroidBridge::State;

// Carries what a method body may need. It holds references into the running Dispatch call, so a
// body must not keep it.
struct FakeCall {
    const std::shared_ptr<State>& state;
    const FakeAndroidBridge::Settings& settings;
    const Args& args;

    // Creates a new Java object. Its text is what later records show when the object is passed on
    // as an argument.
    JavaObject Make(std::string className, std::string text) const {
        return JavaObject(std::make_unique<FakeRef>(
            state, std::make_shared<FakeObject>(FakeObject{std::move(className), std::move(text), false})));
    }
    // Makes a new handle to an object that already exists, so identity is kept while the live
    // count still rises.
    JavaObject Share(std::shared_ptr<const FakeObject> object) const {
        return JavaObject(std::make_unique<FakeRef>(state, std::move(object)));
    }
};

// Serves for a void return and for a Java null alike, since both leave the result's object empty.
CallResult Nothing() { return {}; }
CallResult Bool(bool value) { return CallResult{value, 0, {}}; }
CallResult Object(JavaObject object) {
    CallResult result;
    result.object = std::move(object);
    return result;
}

[[noreturn]] void IllegalArgument(const char* message) {
    throw JavaError("java.lang.IllegalArgumentException", message);
}

// The default amplitude passes whatever the lower bound is. Waveforms allow 0 as a pause and
// one-shots start at 1, so 0 passes with lowest 0 and fails with lowest 1, while 256 fails with
// both.
bool IsAmplitude(std::int32_t amplitude, std::int32_t lowest) {
    return amplitude == kDefaultAmplitude || (amplitude >= lowest && amplitude <= 255);
}

// A null amplitudes pointer means the overload without amplitudes, and its two checks are skipped.
void CheckWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>* amplitudes,
                   std::int32_t repeat) {
    if (timings.empty() || std::any_of(timings.begin(), timings.end(), [](std::int64_t t) { return t < 0; }))
        IllegalArgument("timings must not be empty or negative");
    if (amplitudes && amplitudes->size() != timings.size())
        IllegalArgument("timings and amplitudes must have the same length");
    if (amplitudes &&
        !std::all_of(amplitudes->begin(), amplitudes->end(), [](std::int32_t a) { return IsAmplitude(a, 0); }))
        IllegalArgument("amplitude must be DEFAULT_AMPLITUDE or 0..255");
    // With three timings, -1 (no repeat) to 2 pass and 3 throws. The cast keeps the comparison
    // signed; against an unsigned size, -1 would become a huge number and be refused.
    if (repeat < -1 || repeat >= static_cast<std::int32_t>(timings.size()))
        IllegalArgument("repeat index out of range");
}

// How an argument reads in the records; fake objects show their own text.
std::string Text(const Arg& arg) {
    // A null object, or one that is not a FakeRef, falls through to the argument's own ToString.
    if (arg.Kind() == ArgKind::Object && arg.AsObject()) {
        if (const auto* ref = arg.AsObject()->RefAs<FakeRef>()) return ref->object->text;
    }
    return arg.Kind() == ArgKind::String ? "\"" + arg.AsString() + "\"" : arg.ToString();
}

// Gives for example getSystemService("vibrator"). An effect's text is itself made here, so passing
// the effect to vibrate nests one call inside the other in the record.
std::string CallText(std::string_view method, const Args& args) {
    std::string text = std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i > 0 ? ", " : "") + Text(args[i]);
    return text + ")";
}

// The Java type an argument offers to a parameter; "" (null) fits any reference.
std::string ArgType(const Arg& arg) {
    switch (arg.Kind()) {
        case ArgKind::Long: return "long";
        case ArgKind::Int: return "int";
        case ArgKind::Bool: return "boolean";
        case ArgKind::String: return "java.lang.String";
        case ArgKind::LongArray: return "long[]";
        case ArgKind::IntArray: return "int[]";
        case ArgKind::Object: return arg.AsObject() ? arg.AsObject()->ClassName() : "";
    }
    return {};
}

bool IsPrimitive(const std::string& type) { return type == "long" || type == "int" || type == "boolean"; }

// One row is one overload. The body is a plain function pointer, so its lambda cannot capture and
// gets everything through FakeCall.
struct FakeMethod {
    const char* owner;
    const char* name;
    bool isStatic;
    std::vector<std::string> params;
    ResultKind returns;
    int sinceSdk;
    CallResult (*body)(const FakeCall&);

    // Types must match exactly, without Java's widening: an int does not fit vibrate(long). Asking
    // for Void accepts any return type, as a caller may ignore a result; any other kind must equal
    // the declared one.
    bool Fits(const Args& args, ResultKind result) const {
        if (args.size() != params.size()) return false;
        if (result != ResultKind::Void && result != returns) return false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string type = ArgType(args[i]);
            // An empty type is a null argument, which fits a class or array parameter but not a
            // primitive one. A null given to vibrate thus passes over the long row and fits the
            // VibrationEffect row.
            if (type.empty() ? IsPrimitive(params[i]) : type != params[i]) return false;
        }
        return true;
    }
};

// The table is built on first use and shared by all bridges, so the rows hold no state. Dispatch
// takes the first row that fits; a new overload needs only a row here.
const std::vector<FakeMethod>& Methods() {
    // clang-format off
    static const std::vector<FakeMethod> methods = {
        {kEffect, "createOneShot", true, {"long", "int"}, ResultKind::Object, kEffectsSince,
         [](const FakeCall& c) {
             // A duration of 0 throws just as a negative one does, and the error leaves no effect
             // behind to pass to vibrate.
             if (c.args[0].AsLong() <= 0) IllegalArgument("one-shot timing must be positive");
             if (!IsAmplitude(c.args[1].AsInt(), 1)) IllegalArgument("amplitude must be DEFAULT_AMPLITUDE or 1..255");
             return Object(c.Make(kEffect, CallText("createOneShot", c.args)));
         }},
        {kEffect, "createWaveform", true, {"long[]", "int"}, ResultKind::Object, kEffectsSince,
         [](const FakeCall& c) {
             CheckWaveform(c.args[0].AsLongArray(), nullptr, c.args[1].AsInt());
             return Object(c.Make(kEffect, CallText("createWaveform", c.args)));
         }},
        {kEffect, "createWaveform", true, {"long[]", "int[]", "int"}, ResultKind::Object, kEffectsSince,
         [](const FakeCall& c) {
             CheckWaveform(c.args[0].AsLongArray(), &c.args[1].AsIntArray(), c.args[2].AsInt());
             return Object(c.Make(kEffect, CallText("createWaveform", c.args)));
         }},
        {kActivity, "getSystemService", false, {"java.lang.String"}, ResultKind::Object, 1,
         [](const FakeCall& c) {
             const Arg& name = c.args[0];
             // A null also fits the String parameter, but its kind is Object, so the kind has to
             // be checked before AsString is called.
             const bool vibrator = name.Kind() == ArgKind::String && name.AsString() == "vibrator";
             return vibrator ? Object(c.Share(c.state->vibrator)) : Nothing();
         }},
        {kVibrator, "vibrate", false, {"long"}, ResultKind::Void, 1, [](const FakeCall&) { return Nothing(); }},
        {kVibrator, "vibrate", false, {"long[]", "int"}, ResultKind::Void, 1,
         [](const FakeCall& c) {
             // The older pattern overload reports a bad index with a different exception from
             // createWaveform. With an empty pattern the size is 0, so -1 is the one index that
             // passes.
             const auto size = static_cast<std::int32_t>(c.args[0].AsLongArray().size());
             if (c.args[1].AsInt() < -1 || c.args[1].AsInt() >= size)
                 throw JavaError("java.lang.ArrayIndexOutOfBoundsException", "repeat index out of range");
             return Nothing();
         }},
        {kVibrator, "vibrate", false, {kEffect}, ResultKind::Void, kEffectsSince,
         [](const FakeCall&) { return Nothing(); }},
        {kVibrator, "hasVibrator", false, {}, ResultKind::Bool, 1,
         [](const FakeCall& c) { return Bool(c.settings.hasVibrator); }},
        {kVibrator, "hasAmplitudeControl", false, {}, ResultKind::Bool, kEffectsSince,
         [](const FakeCall& c) { return Bool(c.settings.hasAmplitudeControl); }},
        {kVibrator, "cancel", false, {}, ResultKind::Void, 1, [](const FakeCall&) { return Nothing(); }},
    };
    // clang-format on
    return methods;
}

// Accepts the slashed form JNI uses as well: android/os/Vibrator becomes android.os.Vibrator, the
// form used in the table, the records and the planned exceptions.
std::string Dotted(std::string_view name) {
    std::string dotted(name);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}

}  // namespace

FakeAndroidBridge::FakeAndroidBridge() : FakeAndroidBridge(Settings{}) {}

FakeAndroidBridge::FakeAndroidBridge(Settings settings_) : settings(settings_), state(std::make_shared<State>()) {}

FakeAndroidBridge::~FakeAndroidBridge() = default;

JavaClass FakeAndroidBridge::FindClass(std::string_view name) {
    const std::string dotted = Dotted(name);
    // Recorded before the name is checked, so a failed lookup shows up in the trace too.
    state->trace.push_back("FindClass " + dotted);
    // At level 25 the effect class is unknown and the lookup throws; at 26 it succeeds.
    const bool known = dotted == kVersion || dotted == kVibrator || dotted == kActivity ||
                       dotted == PlayerActivityClass() || (dotted == kEffect && settings.sdkInt >= kEffectsSince);
    if (!known) {
        // The Java runtime names a missing class with slashes in this error, so the message is
        // turned back to that form.
        std::string slashed = dotted;
        std::replace(slashed.begin(), slashed.end(), '.', '/');
        throw JavaError("java.lang.NoClassDefFoundError", slashed);
    }
    return JavaClass(std::make_unique<FakeRef>(state, std::make_shared<FakeObject>(FakeObject{dotted, dotted, true})));
}

// The reference points into the handle's fake object and is good for as long as the handle lives.
// A handle of another kind gives no FakeRef and is refused.
const std::string& FakeAndroidBridge::OwnerOf(const JavaClass& type) {
    const auto* ref = type.RefAs<FakeRef>();
    if (!ref) throw ForeignHandle("class");
    return ref->object->className;
}

std::int32_t FakeAndroidBridge::ReadStaticInt(const JavaClass& type, std::string_view field) {
    const std::string& owner = OwnerOf(type);
    const std::string member = owner + "." + std::string(field);
    state->trace.push_back("GetStaticInt " + member);
    // Planned exceptions come before the field is looked up, so they win over both the value and
    // the missing-field error.
    state->ThrowIfTold(member);
    if (owner == kVersion && field == "SDK_INT") return settings.sdkInt;
    if (owner == kEffect && field == "DEFAULT_AMPLITUDE") return kDefaultAmplitude;
    throw NoSuchField(owner, field, "int");
}

JavaObject FakeAndroidBridge::ReadStaticObject(const JavaClass& type, std::string_view field) {
    const std::string& owner = OwnerOf(type);
    const std::string member = owner + "." + std::string(field);
    state->trace.push_back("GetStaticObject " + member);
    state->ThrowIfTold(member);
    // The handle leads to the shared activity, whose class is android.app.Activity even though the
    // field belongs to the player class.
    if (owner == PlayerActivityClass() && field == "currentActivity")
        return JavaObject(std::make_unique<FakeRef>(state, state->activity));
    throw NoSuchField(owner, field, "Object");
}

CallResult FakeAndroidBridge::InvokeStatic(const JavaClass& type, std::string_view method, const Args& args,
                                           ResultKind result) {
    return Dispatch(OwnerOf(type), method, args, true, result);
}

CallResult FakeAndroidBridge::Invoke(const JavaObject& target, std::string_view method, const Args& args,
                                     ResultKind result) {
    const auto* ref = target.RefAs<FakeRef>();
    if (!ref) throw ForeignHandle("object");
    return Dispatch(ref->object->className, method, args, false, result);
}

// The order of the records matters. The trace gets the call before any matching, so failed calls
// appear there. The vibrator list gets it once an overload fits but before a planned exception or
// an argument check can throw, so a call with no matching overload is missing from that list.
CallResult FakeAndroidBridge::Dispatch(const std::string& owner, std::string_view method, const Args& args,
                                       bool isStatic, ResultKind result) {
    const std::string call = CallText(method, args);
    state->trace.push_back((isStatic ? "CallStatic " : "Call ") + owner + "." + call);
    for (const FakeMethod& candidate : Methods()) {
        if (owner != candidate.owner || method != candidate.name || isStatic != candidate.isStatic) continue;
        // A method newer than the current level is passed over like one with the wrong types, so
        // vibrate with an effect at level 25 ends in the missing-method error below.
        if (settings.sdkInt < candidate.sinceSdk || !candidate.Fits(args, result)) continue;
        if (owner == kVibrator) state->vibratorCalls.push_back(call);
        state->ThrowIfTold(owner + "." + std::string(method));
        return candidate.body(FakeCall{state, settings, args});
    }
    throw NoSuchMethod(owner, method, args, isStatic, result);
}

const std::vector<std::string>& FakeAndroidBridge::VibratorCalls() const { return state->vibratorCalls; }

const std::vector<std::string>& FakeAndroidBridge::Trace() const { return state->trace; }

// Planned exceptions and the live count stay as they are, so a test can clear its set-up calls
// without losing either.
void FakeAndroidBridge::ClearRecords() {
    state->vibratorCalls.clear();
    state->trace.clear();
}

void FakeAndroidBridge::ThrowFrom(std::string member, std::string exceptionClass, std::string message) {
    // A second plan for the same member replaces the first.
    state->throws[std::move(member)] = {std::move(exceptionClass), std::move(message)};
}

void FakeAndroidBridge::StopThrowing() { state->throws.clear(); }

int FakeAndroidBridge::LiveReferences() const { return state->live; }

}  // namespace engine::android
