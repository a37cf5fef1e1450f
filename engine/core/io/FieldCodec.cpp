/*
 * Turns JSON values into engine field types, checking their shape as they are read. ReadFloat is
 * the common gate for floats: it returns false and leaves the message to its caller, while the
 * Load functions report through LoadContext. Code after a Fail call assumes the check held, for
 * example by indexing the array, so it depends on Fail not returning. The Push scopes add the key
 * or index being read for as long as they are alive.
 */
#include "engine/core/io/FieldCodec.h"

#include "engine/core/Runtime.h"

#include <cmath>

namespace engine {

bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // The range is checked in double before narrowing: 1e39 is finite as a double but beyond the
    // largest float. On failure out keeps its old value.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

namespace detail {

// out must have room for n floats. Elements are stored as they pass, so earlier ones are already
// written when a later one is rejected.
void LoadFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != static_cast<size_t>(n)) ctx.Fail(what);
    for (int i = 0; i < n; ++i) {
        const auto& v = j[static_cast<size_t>(i)];
        if (!v.is_number()) ctx.Fail(what);
        if (!ReadFloat(v, out[i])) {
            // The value is a number here, so the overall shape was right and the report points at
            // the single element instead.
            auto scope = ctx.Push(static_cast<size_t>(i));
            ctx.Fail(kFloatRange);
        }
    }
}

void LoadQuaternion(const nlohmann::json& j, Quaternion& out, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        LoadFloats(j, &e.x, 3, ctx, "Euler angles [x, y, z] in degrees or [x, y, z, w]");
        out = QuaternionFromEuler(e);
    } else {
        float v[4];
        LoadFloats(j, v, 4, ctx, "Euler angles [x, y, z] in degrees or [x, y, z, w]");
        // JSON puts w last and the constructor takes it first: [0, 0, 0, 2] becomes (2, 0, 0, 0)
        // and normalises to the identity.
        out = glm::normalize(Quaternion(v[3], v[0], v[1], v[2]));
    }
}

void LoadColor(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    constexpr const char* what = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), out)) ctx.Fail(what);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail(what);
    // Alpha starts at 1, so [1, 0, 0] loads as opaque red.
    float v[4] = {1, 1, 1, 1};
    LoadFloats(j, v, static_cast<int>(j.size()), ctx, what);
    out = {v[0], v[1], v[2], v[3]};
}

void LoadGradient(const nlohmann::json& j, Gradient& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}");
    // Starting from the current keys lets a gradient that gives only one list keep the other; a
    // list that is present replaces its old keys entirely.
    std::vector<GradientColorKey> colors = out.colorKeys;
    std::vector<GradientAlphaKey> alphas = out.alphaKeys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto scope = ctx.Push(it.key());
        if (it.key() == "colorKeys") {
            if (!it->is_array()) ctx.Fail("an array of {\"color\": ..., \"time\": t}");
            colors.clear();
            for (size_t i = 0; i < it->size(); ++i) {
                auto s2 = ctx.Push(i);
                const auto& k = (*it)[i];
                GradientColorKey key;
                if (!k.is_object() || !k.contains("color") || !k.contains("time") || !ReadFloat(k["time"], key.time))
                    ctx.Fail("{\"color\": ..., \"time\": t} with a finite time");
                LoadColor(k["color"], key.color, ctx);
                colors.push_back(key);
            }
        } else if (it.key() == "alphaKeys") {
            if (!it->is_array()) ctx.Fail("an array of {\"alpha\": a, \"time\": t}");
            alphas.clear();
            for (size_t i = 0; i < it->size(); ++i) {
                auto s2 = ctx.Push(i);
                const auto& k = (*it)[i];
                GradientAlphaKey key{};
                if (!k.is_object() || !k.contains("alpha") || !ReadFloat(k["alpha"], key.alpha) ||
                    !k.contains("time") || !ReadFloat(k["time"], key.time))
                    ctx.Fail("{\"alpha\": a, \"time\": t} with finite numbers");
                alphas.push_back(key);
            }
        } else if (it.key() == "mode") {
            if (*it == "Blend") out.mode = GradientMode::Blend;
            else if (*it == "Fixed") out.mode = GradientMode::Fixed;
            else ctx.Fail("\"Blend\" or \"Fixed\"");
        } else {
            ctx.FailMessage("unknown gradient field \"" + it.key() + "\"");
        }
    }
    out.SetKeys(std::move(colors), std::move(alphas));
}

void LoadLayerMask(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        if (!ReadInteger(j, out.value)) ctx.Fail("layer mask bits from 0 to 4294967295");
        return;
    }
    if (!j.is_array()) ctx.Fail("a layer mask: an array of layer names, or the mask bits");
    // Names combine by OR, so order and repeats do not matter: layers 0 and 5 give 1 | 32 = 33,
    // and an empty array gives an empty mask.
    out.value = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Push(i);
        if (!j[i].is_string()) ctx.Fail("a layer name");
        const int layer = LayerMask::NameToLayer(j[i].get<std::string>());
        if (layer < 0) ctx.FailMessage("unknown layer \"" + j[i].get<std::string>() + "\"");
        out.value |= 1u << layer;
    }
}

// A type with no registered names accepts any integer that fits an int, since there is nothing to
// check it against. A text has to be a registered name.
int LoadEnum(const nlohmann::json& j, std::type_index type, LoadContext& ctx) {
    const EnumRegistry& names = EnumRegistry::Instance();
    int v = 0;
    if (j.is_number_integer()) {
        // A number stands for the value of one of the names; any other number
        // would put a value the code never handles into the field.
        if (ReadInteger(j, v) && (names.Contains(type, v) || names.Names(type).empty())) return v;
        ctx.FailMessage("expected one of: " + names.Names(type) + " (or its number); " + j.dump() + " is none of them");
    }
    if (!j.is_string() || !names.Lookup(type, j.get<std::string>(), v)) ctx.Fail("one of: " + names.Names(type));
    return v;
}

}  // namespace detail
}  // namespace engine
