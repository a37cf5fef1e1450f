#pragma once
// One typed argument of a Java call, the bridge's jvalue: Java's long, int,
// boolean, String, long[], int[] or an object (null included).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/android/JavaHandle.h"

namespace engine::android {

enum class ArgKind { Long, Int, Bool, String, LongArray, IntArray, Object };

// The C++ type picks the Java type, the way Java's static types pick an
// overload: std::int64_t is long, std::int32_t is int, so `Arg(30L)` is a long
// and `Arg(30)` an int. The named constructors say it outright.
//
// An object argument borrows the handle: keep the handle alive until the call
// that takes the argument has returned.
class Arg {
public:
    Arg(std::int64_t v) : value(std::in_place_type<std::int64_t>, v) {}
    Arg(std::int32_t v) : value(std::in_place_type<std::int32_t>, v) {}
    Arg(bool v) : value(std::in_place_type<bool>, v) {}
    Arg(std::string v) : value(std::in_place_type<std::string>, std::move(v)) {}
    Arg(const char* v) : value(std::in_place_type<std::string>, v) {}
    Arg(std::vector<std::int64_t> v) : value(std::in_place_type<std::vector<std::int64_t>>, std::move(v)) {}
    Arg(std::vector<std::int32_t> v) : value(std::in_place_type<std::vector<std::int32_t>>, std::move(v)) {}
    Arg(const JavaHandle& object) : value(std::in_place_type<const JavaHandle*>, object.IsNull() ? nullptr : &object) {}
    Arg(std::nullptr_t) : value(std::in_place_type<const JavaHandle*>, nullptr) {}

    static Arg Long(std::int64_t v) { return Arg(v); }
    static Arg Int(std::int32_t v) { return Arg(v); }
    static Arg Bool(bool v) { return Arg(v); }
    static Arg String(std::string v) { return Arg(std::move(v)); }
    static Arg LongArray(std::vector<std::int64_t> v) { return Arg(std::move(v)); }
    static Arg IntArray(std::vector<std::int32_t> v) { return Arg(std::move(v)); }
    static Arg Object(const JavaHandle& object) { return Arg(object); }
    static Arg Null() { return Arg(nullptr); }

    ArgKind Kind() const { return static_cast<ArgKind>(value.index()); }

    // Each accessor requires the matching kind.
    std::int64_t AsLong() const { return std::get<std::int64_t>(value); }
    std::int32_t AsInt() const { return std::get<std::int32_t>(value); }
    bool AsBool() const { return std::get<bool>(value); }
    const std::string& AsString() const { return std::get<std::string>(value); }
    const std::vector<std::int64_t>& AsLongArray() const { return std::get<std::vector<std::int64_t>>(value); }
    const std::vector<std::int32_t>& AsIntArray() const { return std::get<std::vector<std::int32_t>>(value); }
    // nullptr for a null object.
    const JavaHandle* AsObject() const { return std::get<const JavaHandle*>(value); }

    // Java-like text of the value: 30, true, "vibrator", [0, 30], null, or the
    // object's class name.
    std::string ToString() const;

private:
    // Alternatives in ArgKind order.
    std::variant<std::int64_t, std::int32_t, bool, std::string, std::vector<std::int64_t>, std::vector<std::int32_t>,
                 const JavaHandle*>
        value;
};

using Args = std::vector<Arg>;

// Java's spelling of a kind: long, int, boolean, String, long[], int[], Object.
const char* ArgKindName(ArgKind kind);

// "long, int" — the parameter list a call with these arguments looks for.
std::string DescribeArgKinds(const Args& args);

// "[0, 30, 20]", as java.util.Arrays.toString writes arrays.
std::string FormatArray(const std::vector<std::int64_t>& values);
std::string FormatArray(const std::vector<std::int32_t>& values);

}  // namespace engine::android
