/*
 * Converts an attempt between its struct, JSON and a file, and builds one from a bare polyline.
 * Loading goes from Load through the parser to FromJson, which checks values as it reads them and
 * throws through Bad at the first wrong one, so a caller gets a complete replay or an exception.
 * Saving goes from ToJson through ToText to Save, which reports file errors by its return value
 * instead. Both directions must agree on key names and on which fields may be absent.
 */
#include "apps/linedrive/Replay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/FileError.h"

#ifndef LD_VERSION
#define LD_VERSION "dev"
#endif

namespace linedrive {

namespace {

constexpr const char* kFormat = "linedrive-replay";
// Far beyond any level: a coordinate outside this is a damaged file.
constexpr float kWorldLimit = 1e4f;
constexpr float kTimeLimit = 3600.0f;

// Being noreturn, it lets the checks below stand as plain guards: what follows one may rely on it
// having passed.
[[noreturn]] void Bad(const std::string& file, const std::string& what) { throw engine::FileError(file + ": " + what); }

float Number(const nlohmann::json& v, const std::string& file, const std::string& where, float limit) {
    if (!v.is_number()) Bad(file, where + ": expected a number");
    const double d = v.get<double>();
    // NaN compares false with any limit, so isfinite has to catch it. The test is made on the
    // double, before the narrowing to float.
    if (!std::isfinite(d) || std::fabs(d) > limit) Bad(file, where + ": the number is out of range");
    return static_cast<float>(d);
}

}  // namespace

const char* Replay::BuildVersion() { return LD_VERSION; }

Replay Replay::FromPolyline(const std::vector<engine::Vector2>& line, float speed, float dt) {
    // One point per frame along the line, as a finger moving at `speed`
    // would give, the corners kept.
    Replay r;
    r.version = BuildVersion();
    // The floor keeps the division below finite when speed or dt is zero.
    const float step = std::max(1e-3f, speed * dt);
    float t = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i == 0) {
            r.points.push_back({line[0], 0});
            continue;
        }
        const engine::Vector2 a = line[i - 1], b = line[i];
        // With a step of 0.1 and a length of 1, the quotient may come out a hair over 10; taking
        // off 0.001 before ceil keeps it at 10 steps, not 11. A repeated point has length 0 and
        // still gets one step, so time moves on by a frame there too.
        const float length = glm::distance(a, b);
        // (A whole number of steps stays whole despite rounding.)
        const int steps = std::max(1, static_cast<int>(std::ceil(length / step - 1e-3f)));
        for (int k = 1; k <= steps; ++k) {
            t += dt;
            r.points.push_back({a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)), t});
        }
    }
    r.release = t + dt;
    return r;
}

Replay Replay::FromJson(const nlohmann::json& data, const std::string& file) {
    if (!data.is_object()) Bad(file, "expected a JSON object with \"points\"");
    // Only the points are required: a file without a format key is accepted, and other absent keys
    // leave the defaults.
    if (data.contains("format") && data["format"] != kFormat)
        Bad(file, "/format: expected \"" + std::string(kFormat) + "\"");
    Replay r;
    if (data.contains("level")) {
        const auto& v = data["level"];
        // The range is tested as long long before the value is read as int, so a huge number is
        // refused rather than cut down to a valid level.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 100000)
            Bad(file, "/level: expected a level number from 1");
        r.level = v.get<int>();
    }
    if (data.contains("seed")) {
        // The parser stores non-negative integers as unsigned, so the full 64-bit range passes,
        // while -1 and 1.0 are refused.
        if (!data["seed"].is_number_unsigned()) Bad(file, "/seed: expected a non-negative integer");
        r.seed = data["seed"].get<uint64_t>();
    }
    if (data.contains("version")) {
        if (!data["version"].is_string()) Bad(file, "/version: expected a string");
        r.version = data["version"].get<std::string>();
    }
    for (const char* key : {"play", "start"}) {
        if (!data.contains(key)) continue;
        const float t = Number(data[key], file, std::string("/") + key, kTimeLimit);
        // Number bounds only the magnitude, so -5 gets through it and has to be refused here.
        if (t < 0) Bad(file, std::string("/") + key + ": expected a time of 0 or more");
        (std::string(key) == "play" ? r.play : r.start) = t;
    }
    if (data.contains("outcome")) {
        const auto& v = data["outcome"];
        if (!v.is_string() || (v != "won" && v != "lost")) Bad(file, "/outcome: expected \"won\" or \"lost\"");
        r.outcome = v.get<std::string>();
    }
    if (!data.contains("points") || !data["points"].is_array()) Bad(file, "/points: expected an array of points");
    const auto& points = data["points"];
    if (points.size() < 2) Bad(file, "/points: a line needs at least two points");
    float last = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string where = "/points/" + std::to_string(i);
        const auto& p = points[i];
        if (!p.is_array() || (p.size() != 2 && p.size() != 3)) Bad(file, where + ": expected [x, y] or [x, y, t]");
        Point point;
        point.at = {Number(p[0], file, where + "/0", kWorldLimit), Number(p[1], file, where + "/1", kWorldLimit)};
        // Points without times are drawn at a finger's pace: one a tenth of a
        // second apart.
        point.t = p.size() == 3 ? Number(p[2], file, where + "/2", kTimeLimit) : 0.1f * static_cast<float>(i);
        // Since last starts at 0, a negative first time is refused as well; equal times pass. An
        // untimed point takes its time from its index even among timed ones: after a point at 0.5,
        // an untimed third point gets 0.2 and fails.
        if (point.t < last) Bad(file, where + "/2: times must not decrease");
        last = point.t;
        r.points.push_back(point);
    }
    // Three untimed points get 0, 0.1 and 0.2, and a default release of 0.3.
    r.release = data.contains("release") ? Number(data["release"], file, "/release", kTimeLimit) : last + 0.1f;
    if (r.release < last) Bad(file, "/release: the finger lifts before the last point");
    return r;
}

Replay Replay::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) Bad(path.string(), "cannot be read");
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        Bad(path.string(), std::string("not JSON: ") + e.what());
    }
    return FromJson(data, path.string());
}

// Level 0 and an empty outcome are left out because FromJson would refuse them. An empty version
// is written as this build's, so such a replay does not compare equal once read back.
nlohmann::json Replay::ToJson() const {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = version.empty() ? BuildVersion() : version;
    if (level > 0) j["level"] = level;
    j["seed"] = seed;
    if (play) j["play"] = *play;
    if (start) j["start"] = *start;
    nlohmann::json pts = nlohmann::json::array();
    for (const Point& p : points) pts.push_back({p.at.x, p.at.y, p.t});
    j["points"] = std::move(pts);
    j["release"] = release;
    if (!outcome.empty()) j["outcome"] = outcome;
    return j;
}

// Laid out by hand because an indented dump would put every coordinate on its own line. Keys come
// out in alphabetical order, as nlohmann's default object is sorted, not in the order ToJson sets
// them.
std::string Replay::ToText() const {
    const nlohmann::json j = ToJson();
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        text += first ? "\n " : ",\n ";
        first = false;
        text += nlohmann::json(key).dump() + ": ";
        if (key != "points") {
            text += value.dump();
            continue;
        }
        text += "[";
        for (size_t i = 0; i < value.size(); ++i) text += (i ? ",\n  " : "\n  ") + value[i].dump();
        text += "\n ]";
    }
    return text + "\n}\n";
}

bool Replay::Save(const std::filesystem::path& path, std::string* error) const {
    std::error_code ec;
    // A failure here is not reported at once; it shows when the temporary file cannot be opened.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Kept beside the target so that the rename stays within one file system.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << ToText();
        // Pushes buffered bytes out so that a full disk shows in the stream's state before the old
        // file is replaced. The scope then closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before the clean-up, since remove overwrites ec.
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace linedrive
