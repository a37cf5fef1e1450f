/*
 * Turns a JSON input script, or calls made in code, into a list of timed events and hands them out
 * frame by frame. FromFile and FromJson run a reader over the document; it checks each event and
 * passes it to the same Add methods that code can call, so both routes meet in Add, which picks
 * the event's place. Poll then moves a single cursor, next_, through the list. Events before the
 * cursor have been delivered but stay in the list, and Add inserts at or after it. The first bad
 * entry throws, so a script loads whole or not at all.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/FileError.h"
#include "engine/core/io/FieldCodec.h"
#include "engine/core/io/SceneParser.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one script document; every failure names the file and the JSON path.
class ScriptReader {
public:
    // Keeps references to both arguments, so it must not outlive them; FromJson uses it as a
    // temporary within one statement.
    ScriptReader(const std::string& file, ScriptedInput& out) : file_(file), out_(out) {}

    void ReadDocument(const json& doc) {
        if (!doc.is_object()) Fail("/", "an object {\"events\": [...]}", &doc);
        CheckKeys(doc, "/", {"events", "comment"});
        auto events = doc.find("events");
        if (events == doc.end()) Fail("/events", "an array of events", nullptr);
        if (!events->is_array()) Fail("/events", "an array of events", &*events);
        // Read in array order, which Add keeps for events of the same frame. The index goes into
        // the path, so the third event reports as /events/2.
        for (size_t i = 0; i < events->size(); ++i) ReadEvent((*events)[i], "/events/" + std::to_string(i));
    }

private:
    [[noreturn]] void Fail(const std::string& path, std::string_view expected, const json* found) const {
        const std::string got = found ? std::string(found->type_name()) : "nothing";
        throw FileError(file_ + ": " + path + ": expected " + std::string(expected) + ", got " + got);
    }
    [[noreturn]] void FailMessage(const std::string& path, std::string_view message) const {
        throw FileError(file_ + ": " + path + ": " + std::string(message));
    }

    // Refusing unknown keys turns a misspelt optional key, such as "buton", into an error instead
    // of a silent default.
    void CheckKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                FailMessage(Join(path, it.key()), "unknown key \"" + it.key() + "\"");
    }

    // The root is written "/", so it is dropped before joining: "/" and "events" give "/events",
    // not "//events".
    static std::string Join(const std::string& path, std::string_view key) {
        return (path == "/" ? std::string() : path) + "/" + std::string(key);
    }

    // Points into the document, and is null only when the key is absent. A key holding JSON null
    // still gives a pointer, so it fails the type checks instead of taking a default.
    const json* Find(const json& object, std::string_view key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    uint64_t ReadCount(const json& object, const std::string& path, std::string_view key, uint64_t minimum,
                       std::string_view expected) const {
        const json* v = Find(object, key);
        // The JSON parser stores integers without a minus sign as unsigned, so -1, 2.5 and "3"
        // fail here, as does a signed int put into the document by code.
        if (!v || !v->is_number_unsigned() || v->get<uint64_t>() < minimum) Fail(Join(path, key), expected, v);
        return v->get<uint64_t>();
    }

    uint64_t ReadOptionalCount(const json& object, const std::string& path, std::string_view key, uint64_t fallback,
                               uint64_t minimum, std::string_view expected) const {
        return Find(object, key) ? ReadCount(object, path, key, minimum, expected) : fallback;
    }

    float ReadNumber(const json& value, const std::string& path, std::string_view expected) const {
        if (!value.is_number()) Fail(path, expected, &value);
        float v = 0;
        if (!ReadFloat(value, v))
            FailMessage(path,
                        "expected " + std::string(expected) + ", got " + value.dump() + ", which is out of range");
        return v;
    }

    int ReadButton(const json& object, const std::string& path) const {
        const json* v = Find(object, "button");
        if (!v) return 0;
        if (!v->is_number_unsigned() || v->get<uint64_t>() > 2)
            Fail(Join(path, "button"), "a button: 0 (primary), 1 (secondary) or 2 (middle)", v);
        return static_cast<int>(v->get<uint64_t>());
    }

    std::string ReadChoice(const json& object, const std::string& path, std::string_view key,
                           std::initializer_list<std::string_view> choices, std::string_view expected) const {
        const json* v = Find(object, key);
        if (!v || !v->is_string()) Fail(Join(path, key), expected, v);
        const auto& s = v->get_ref<const std::string&>();
        if (std::find(choices.begin(), choices.end(), s) == choices.end())
            FailMessage(Join(path, key), "expected " + std::string(expected) + ", got \"" + s + "\"");
        return s;
    }

    void ReadEvent(const json& e, const std::string& path) {
        if (!e.is_object()) Fail(path, "an event object", &e);
        static constexpr std::string_view kKinds[] = {"pointer", "key", "wheel", "text", "stroke"};
        std::string_view kind;
        // All kinds are looked for before the keys are checked, so an event with both "key" and
        // "text" is told of the clash rather than of an unknown key.
        for (std::string_view k : kKinds) {
            if (!e.contains(k)) continue;
            if (!kind.empty())
                FailMessage(path,
                            "an event has one of \"pointer\", \"key\", \"wheel\", \"text\" or \"stroke\", "
                            "this one has both \"" +
                                std::string(kind) + "\" and \"" + std::string(k) + "\"");
            kind = k;
        }
        if (kind.empty())
            FailMessage(path, "expected one of the keys \"pointer\", \"key\", \"wheel\", \"text\" or \"stroke\"");
        const uint64_t frame = ReadCount(e, path, "frame", 0, "a frame number (an integer >= 0)");

        // From here on e[kind] is known to exist, which operator[] on a const json object
        // requires, as it cannot insert a missing key.
        if (kind == "pointer") {
            CheckKeys(e, path, {"frame", "pointer", "x", "y", "button", "comment"});
            ReadPointer(e, path, frame);
        } else if (kind == "key") {
            CheckKeys(e, path, {"frame", "key", "action", "comment"});
            ReadKey(e, path, frame);
        } else if (kind == "wheel") {
            CheckKeys(e, path, {"frame", "wheel", "comment"});
            out_.AddWheel(frame, ReadNumber(e["wheel"], Join(path, "wheel"), "a wheel delta in notches"));
        } else if (kind == "text") {
            CheckKeys(e, path, {"frame", "text", "comment"});
            const json& t = e["text"];
            if (!t.is_string()) Fail(Join(path, "text"), "typed text (a string)", &t);
            out_.AddText(frame, t.get<std::string>());
        } else {
            CheckKeys(e, path, {"frame", "stroke", "framesPerPoint", "button", "comment"});
            ReadStroke(e, path, frame);
        }
    }

    void ReadPointer(const json& e, const std::string& path, uint64_t frame) {
        const std::string action =
            ReadChoice(e, path, "pointer", {"down", "up", "move"}, "\"down\", \"up\" or \"move\"");
        // Read before the action is looked at, so a bad button fails on a move too, though a move
        // carries no button.
        const int button = ReadButton(e, path);
        const json* x = Find(e, "x");
        const json* y = Find(e, "y");
        // A release may leave the position out: it happens where the pointer is.
        if (action == "up" && !x && !y) {
            out_.AddPointerUp(frame, button);
            return;
        }
        constexpr std::string_view kX = "a screen x in pixels";
        constexpr std::string_view kY = "a screen y in pixels (from the bottom)";
        if (!x) Fail(Join(path, "x"), kX, nullptr);
        if (!y) Fail(Join(path, "y"), kY, nullptr);
        const float px = ReadNumber(*x, Join(path, "x"), kX);
        const float py = ReadNumber(*y, Join(path, "y"), kY);
        if (action == "down") out_.AddPointerDown(frame, px, py, button);
        else if (action == "move") out_.AddPointerMove(frame, px, py);
        else out_.Add(frame, InputEvent::PointerUp(button, px, py));
    }

    void ReadKey(const json& e, const std::string& path, uint64_t frame) {
        const json& k = e["key"];
        if (!k.is_string()) Fail(Join(path, "key"), "a key name such as \"Space\", \"A\" or \"Alpha1\"", &k);
        // Mouse buttons are in the same name table, so "Mouse0" is accepted here and becomes a key
        // event, not a pointer event.
        const auto key = KeyCodeFromName(k.get_ref<const std::string&>());
        if (!key)
            FailMessage(Join(path, "key"), "expected a key name such as \"Space\", \"A\" or \"Alpha1\", got \"" +
                                               k.get<std::string>() + "\"");
        const std::string action = ReadChoice(e, path, "action", {"down", "up"}, "\"down\" or \"up\"");
        action == "down" ? out_.AddKeyDown(frame, *key) : out_.AddKeyUp(frame, *key);
    }

    void ReadStroke(const json& e, const std::string& path, uint64_t frame) {
        const std::string strokePath = Join(path, "stroke");
        const json& s = e["stroke"];
        constexpr std::string_view kPoints = "a non-empty array of [x, y] points";
        if (!s.is_array() || s.empty()) Fail(strokePath, kPoints, &s);
        std::vector<Vector2> points;
        points.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            const std::string p = strokePath + "/" + std::to_string(i);
            const json& point = s[i];
            if (!point.is_array() || point.size() != 2) Fail(p, "a point [x, y]", &point);
            points.emplace_back(ReadNumber(point[0], p + "/0", "a screen x in pixels"),
                                ReadNumber(point[1], p + "/1", "a screen y in pixels (from the bottom)"));
        }
        // A script asking for 0 is refused here, whereas AddStroke called from code raises 0 to 1.
        const uint64_t framesPerPoint =
            ReadOptionalCount(e, path, "framesPerPoint", 1, 1, "frames per point (an integer >= 1)");
        out_.AddStroke(frame, points, framesPerPoint, ReadButton(e, path));
    }

    const std::string& file_;
    ScriptedInput& out_;
};

}  // namespace

ScriptedInput ScriptedInput::FromFile(const std::filesystem::path& path) {
    return FromJson(SceneParser::ReadJsonFile(path, path.string()), path.string());
}

ScriptedInput ScriptedInput::FromJson(const nlohmann::json& data, const std::string& fileName) {
    // Local until it is complete: when the reader throws midway, the events already added go with
    // it.
    ScriptedInput script;
    ScriptReader(fileName, script).ReadDocument(data);
    return script;
}

ScriptedInput& ScriptedInput::Add(uint64_t frame, InputEvent event) {
    // Finds the first event with a later frame and inserts before it, so the new event follows
    // those already added for its own frame. With frames 2, 4, 4, 7 and nothing delivered, another
    // 4 goes to index 3.
    auto pos = std::upper_bound(events_.begin(), events_.end(), frame,
                                [](uint64_t f, const TimedEvent& e) { return f < e.frame; });
    // Never slip in among delivered events: a late event goes out next.
    if (pos < events_.begin() + static_cast<std::ptrdiff_t>(next_))
        pos = events_.begin() + static_cast<std::ptrdiff_t>(next_);
    events_.insert(pos, TimedEvent{frame, std::move(event)});
    return *this;
}

ScriptedInput& ScriptedInput::AddPointerDown(uint64_t frame, float x, float y, int button) {
    return Add(frame, InputEvent::PointerDown(button, x, y));
}

ScriptedInput& ScriptedInput::AddPointerMove(uint64_t frame, float x, float y) {
    return Add(frame, InputEvent::PointerMove(x, y));
}

ScriptedInput& ScriptedInput::AddPointerUp(uint64_t frame, int button) {
    return Add(frame, InputEvent::PointerUp(button));
}

ScriptedInput& ScriptedInput::AddKeyDown(uint64_t frame, KeyCode key) { return Add(frame, InputEvent::KeyDown(key)); }

ScriptedInput& ScriptedInput::AddKeyUp(uint64_t frame, KeyCode key) { return Add(frame, InputEvent::KeyUp(key)); }

ScriptedInput& ScriptedInput::AddWheel(uint64_t frame, float delta) { return Add(frame, InputEvent::Wheel(delta)); }

ScriptedInput& ScriptedInput::AddText(uint64_t frame, std::string utf8) {
    return Add(frame, InputEvent::Text(std::move(utf8)));
}

uint64_t ScriptedInput::AddStroke(uint64_t frame, const std::vector<Vector2>& points, uint64_t framesPerPoint,
                                  int button) {
    // Without points nothing is added, so no press is left without its release, and the start
    // frame comes back unchanged.
    if (points.empty()) return frame;
    framesPerPoint = std::max<uint64_t>(framesPerPoint, 1);
    // With 3 points from frame 10 and 2 frames per point, the press is at 10, the moves at 12 and
    // 14, and the release at 10 + 3 * 2 = 16.
    AddPointerDown(frame, points[0].x, points[0].y, button);
    for (size_t i = 1; i < points.size(); ++i) AddPointerMove(frame + i * framesPerPoint, points[i].x, points[i].y);
    const uint64_t release = frame + points.size() * framesPerPoint;
    AddPointerUp(release, button);
    return release;
}

// Copies each due event and moves the cursor past it, so none is handed out twice, and frames that
// were skipped are caught up in one call. With events at 3 and 5, Poll(4) appends the first and
// Poll(6) the second.
void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].event);
}

// True once no waiting event lies beyond `frame`, even if those due have not been polled yet: with
// one event waiting at 7, Finished(6) is false and Finished(7) is true. An empty list counts as
// finished.
bool ScriptedInput::Finished(uint64_t frame) const {
    return std::all_of(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                       [frame](const TimedEvent& e) { return e.frame <= frame; });
}

// Looks at every event because the last in the list need not be the latest: with 1 and 5
// delivered, adding one for 2 leaves the order 1, 5, 2, and the answer is still 5.
uint64_t ScriptedInput::lastFrame() const {
    uint64_t last = 0;
    for (const TimedEvent& e : events_) last = std::max(last, e.frame);
    return last;
}

}  // namespace engine
