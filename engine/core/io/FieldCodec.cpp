#include "engine/core/io/FieldCodec.h"

#include "engine/core/Runtime.h"

namespace engine::detail {

void LoadFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != static_cast<size_t>(n)) ctx.Fail(what);
    for (int i = 0; i < n; ++i) {
        const auto& v = j[static_cast<size_t>(i)];
        if (!v.is_number()) ctx.Fail(what);
        out[i] = v.get<float>();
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
    float v[4] = {1, 1, 1, 1};
    LoadFloats(j, v, static_cast<int>(j.size()), ctx, what);
    out = {v[0], v[1], v[2], v[3]};
}

void LoadGradient(const nlohmann::json& j, Gradient& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}");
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
                if (!k.is_object() || !k.contains("color") || !k.contains("time") || !k["time"].is_number())
                    ctx.Fail("{\"color\": ..., \"time\": t}");
                GradientColorKey key;
                LoadColor(k["color"], key.color, ctx);
                key.time = k["time"].get<float>();
                colors.push_back(key);
            }
        } else if (it.key() == "alphaKeys") {
            if (!it->is_array()) ctx.Fail("an array of {\"alpha\": a, \"time\": t}");
            alphas.clear();
            for (size_t i = 0; i < it->size(); ++i) {
                auto s2 = ctx.Push(i);
                const auto& k = (*it)[i];
                if (!k.is_object() || !k.contains("alpha") || !k["alpha"].is_number() || !k.contains("time") ||
                    !k["time"].is_number())
                    ctx.Fail("{\"alpha\": a, \"time\": t}");
                alphas.push_back({k["alpha"].get<float>(), k["time"].get<float>()});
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
    if (j.is_number_unsigned() || j.is_number_integer()) {
        out.value = static_cast<uint32_t>(j.get<long long>());
        return;
    }
    if (!j.is_array()) ctx.Fail("a layer mask: an array of layer names, or the mask bits");
    out.value = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.Push(i);
        if (!j[i].is_string()) ctx.Fail("a layer name");
        const int layer = LayerMask::NameToLayer(j[i].get<std::string>());
        if (layer < 0) ctx.FailMessage("unknown layer \"" + j[i].get<std::string>() + "\"");
        out.value |= 1u << layer;
    }
}

int LoadEnum(const nlohmann::json& j, std::type_index type, LoadContext& ctx) {
    if (j.is_number_integer()) return j.get<int>();
    if (!j.is_string()) ctx.Fail("one of: " + EnumRegistry::Instance().Names(type));
    int v = 0;
    if (!EnumRegistry::Instance().Lookup(type, j.get<std::string>(), v))
        ctx.Fail("one of: " + EnumRegistry::Instance().Names(type));
    return v;
}

}  // namespace engine::detail
