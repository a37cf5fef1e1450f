/*
 * Turns an attempt's outcome into a length-prefixed binary frame and back. Encode writes through
 * Writer, which appends raw bytes to a string. On the receiving end TakeFrame cuts one payload,
 * without its length, off the accumulated stream, and Decode walks it with Reader, which checks
 * bounds before each read and throws on the first mismatch. The bytes carry no field names or
 * types, so Encode and Decode, like PutLine and TakeLine, must handle the same fields in the same
 * order and widths.
 */
#include "apps/linedrive/AttemptRecord.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace linedrive {

namespace {

constexpr uint32_t kMagic = 0x4c444152;  // "LDAR"
// Far beyond any outcome (the line as drawn is the big part).
constexpr uint32_t kMaxPayload = 64u << 20;

class Writer {
public:
    template <class T>
    void Put(T value) {
        // Only types whose bytes are their whole value may pass; a std::string here would send its
        // pointer, so strings go through Text.
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
    }
    void Flag(bool value) { Put<uint8_t>(value ? 1 : 0); }
    void Text(const std::string& text) {
        Put(static_cast<uint32_t>(text.size()));
        bytes += text;
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    T Take(const char* what) {
        Need(sizeof(T), what);
        T value;
        // Copied rather than cast, because a text of any length may come before and leave at_
        // unaligned for T.
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    bool Flag(const char* what) {
        const auto value = Take<uint8_t>(what);
        // The flag is read as a byte and checked, so a reader that has slipped out of step is
        // likely to be caught here instead of yielding a plausible bool.
        if (value > 1) Bad(std::string(what) + ": a flag of " + std::to_string(value));
        return value == 1;
    }
    std::string Text(const char* what) {
        const auto size = Take<uint32_t>(what);
        Need(size, what);
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    void Need(size_t size, const char* what) const {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could for a
        // huge size. With 10 bytes and at_ at 8, a size of 2 passes and 3 throws.
        if (size > bytes_.size() - at_)
            Bad(std::string("the record ends inside ") + what + " (byte " + std::to_string(at_) + " of " +
                std::to_string(bytes_.size()) + ")");
    }
    void End() const {
        if (at_ != bytes_.size()) Bad(std::to_string(bytes_.size() - at_) + " bytes after the end of the record");
    }
    [[noreturn]] static void Bad(const std::string& what) { throw std::runtime_error("bad attempt record: " + what); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

void PutLine(Writer& w, const Replay& line) {
    w.Put<int32_t>(line.level);
    w.Put<uint64_t>(line.seed);
    w.Text(line.version);
    for (const std::optional<float>& time : {line.play, line.start}) {
        // An absent time still writes a zero after its flag, so both cases take five bytes and
        // TakeLine reads the float before deciding whether to keep it.
        w.Flag(time.has_value());
        w.Put<float>(time.value_or(0));
    }
    w.Put(static_cast<uint32_t>(line.points.size()));
    for (const Replay::Point& p : line.points) {
        w.Put<float>(p.at.x);
        w.Put<float>(p.at.y);
        w.Put<float>(p.t);
    }
    w.Put<float>(line.release);
    w.Text(line.outcome);
}

Replay TakeLine(Reader& r) {
    Replay line;
    line.level = r.Take<int32_t>("the line's level");
    line.seed = r.Take<uint64_t>("the line's seed");
    line.version = r.Text("the line's version");
    for (std::optional<float>* time : {&line.play, &line.start}) {
        const bool given = r.Flag("the line's times");
        const auto value = r.Take<float>("the line's times");
        if (given) *time = value;
    }
    const auto count = r.Take<uint32_t>("the line's point count");
    constexpr size_t kPointBytes = 3 * sizeof(float);
    // Checked before the resize, so a corrupt count throws instead of allocating: 1000 points need
    // 12000 bytes still unread.
    r.Need(static_cast<size_t>(count) * kPointBytes, "the line's points");
    line.points.resize(count);
    for (Replay::Point& p : line.points) {
        p.at.x = r.Take<float>("the line's points");
        p.at.y = r.Take<float>("the line's points");
        p.t = r.Take<float>("the line's points");
    }
    line.release = r.Take<float>("the line's release");
    line.outcome = r.Text("the line's outcome");
    return line;
}

}  // namespace

std::string AttemptRecord::Encode() const {
    Writer w;
    w.Put<uint32_t>(0);  // the length, filled in below
    w.Put(kMagic);
    w.Put<uint64_t>(index);
    const AttemptOutcome& o = outcome;
    w.Flag(o.finished);
    w.Flag(o.won);
    w.Flag(o.noSuchLevel);
    w.Text(o.report);
    w.Put<uint64_t>(o.frames);
    w.Put<double>(o.gameSeconds);
    w.Text(o.error);
    w.Put<float>(o.seconds);
    w.Put<float>(o.progress);
    w.Flag(o.line.has_value());
    if (o.line) PutLine(w, *o.line);
    // The length does not count its own four bytes: a string of 104 bytes stores 100.
    const auto payload = static_cast<uint32_t>(w.bytes.size() - sizeof(uint32_t));
    std::memcpy(w.bytes.data(), &payload, sizeof(payload));
    // bytes is a member of the local, so without the move it would be copied.
    return std::move(w.bytes);
}

AttemptRecord AttemptRecord::Decode(std::string_view payload) {
    Reader r(payload);
    if (r.Take<uint32_t>("the record's mark") != kMagic) Reader::Bad("not an attempt record");
    AttemptRecord record;
    record.index = r.Take<uint64_t>("the attempt's index");
    AttemptOutcome& o = record.outcome;
    o.finished = r.Flag("finished");
    o.won = r.Flag("won");
    o.noSuchLevel = r.Flag("noSuchLevel");
    o.report = r.Text("the report");
    o.frames = r.Take<uint64_t>("frames");
    o.gameSeconds = r.Take<double>("gameSeconds");
    o.error = r.Text("the error");
    o.seconds = r.Take<float>("seconds");
    o.progress = r.Take<float>("progress");
    if (r.Flag("the line's presence")) o.line = TakeLine(r);
    // Leftover bytes mean the two sides disagree about the layout, even if each field could be
    // read.
    r.End();
    return record;
}

std::optional<std::string> AttemptRecord::TakeFrame(std::string& stream) {
    uint32_t size = 0;
    if (stream.size() < sizeof(size)) return std::nullopt;
    std::memcpy(&size, stream.data(), sizeof(size));
    // Tested before waiting for the rest, or a corrupt length would keep the caller waiting for
    // bytes that may never come.
    if (size > kMaxPayload) Reader::Bad("a frame of " + std::to_string(size) + " bytes");
    // The stream is left untouched until the frame is whole: a size of 100 needs 104 bytes, and at
    // 103 the caller must append more and call again.
    if (stream.size() < sizeof(size) + size) return std::nullopt;
    std::string payload = stream.substr(sizeof(size), size);
    stream.erase(0, sizeof(size) + size);
    return payload;
}

}  // namespace linedrive
