/*
 * Turns call arguments into Java-like text, values through Arg::ToString and kinds through
 * ArgKindName and DescribeArgKinds. The list of kinds ends up in the message of
 * AndroidBridge::NoSuchMethod. Both FormatArray overloads share one template, so long[] and int[]
 * look alike.
 */
#include "engine/platform/android/Arg.h"

namespace engine::android {

namespace {

// The separator goes in front of each element but the first, so {0, 30} gives "[0, 30]" and an
// empty vector gives "[]".
template <class T>
std::string FormatNumbers(const std::vector<T>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

}  // namespace

std::string Arg::ToString() const {
    // Each case must use the accessor of its own kind, since std::get throws
    // std::bad_variant_access for another alternative.
    switch (Kind()) {
        case ArgKind::Long: return std::to_string(AsLong());
        case ArgKind::Int: return std::to_string(AsInt());
        case ArgKind::Bool: return AsBool() ? "true" : "false";
        case ArgKind::String: return "\"" + AsString() + "\"";
        case ArgKind::LongArray: return FormatArray(AsLongArray());
        case ArgKind::IntArray: return FormatArray(AsIntArray());
        case ArgKind::Object: return AsObject() ? AsObject()->ClassName() : "null";
    }
    return {};
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Long: return "long";
        case ArgKind::Int: return "int";
        case ArgKind::Bool: return "boolean";
        case ArgKind::String: return "String";
        case ArgKind::LongArray: return "long[]";
        case ArgKind::IntArray: return "int[]";
        case ArgKind::Object: return "Object";
    }
    return "?";
}

// Without arguments the text is empty, so a method signature built from it ends in "()".
std::string DescribeArgKinds(const Args& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += ArgKindName(args[i].Kind());
    }
    return text;
}

std::string FormatArray(const std::vector<std::int64_t>& values) { return FormatNumbers(values); }
std::string FormatArray(const std::vector<std::int32_t>& values) { return FormatNumbers(values); }

}  // namespace engine::android
