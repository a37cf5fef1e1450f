// The records worker processes send back: every field of an outcome comes
// back exactly, and a damaged record is told as such, whatever the damage.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/linedrive/AttemptRecord.h"

using linedrive::AttemptRecord;

namespace {

AttemptRecord Full() {
    AttemptRecord r;
    r.index = 41;
    r.outcome.finished = true;
    r.outcome.won = false;
    r.outcome.noSuchLevel = true;
    r.outcome.report = "level 4: lost after 3.1 s";
    r.outcome.frames = 1ull << 40;
    r.outcome.gameSeconds = 1.0 / 3;
    r.outcome.error = std::string("a\0b", 3);
    r.outcome.seconds = 0.1f;
    r.outcome.progress = 0.7f;
    linedrive::Replay line;
    line.level = 4;
    line.seed = ~0ull;
    line.version = "dev";
    line.start = 0.25f;
    line.points = {{{-1.5f, 2.0f}, 0}, {{3.0f, -0.125f}, 1.0f / 60}};
    line.release = 0.05f;
    line.outcome = "lost";
    r.outcome.line = line;
    return r;
}

std::string PayloadOf(const AttemptRecord& r) {
    std::string frame = r.Encode();
    auto payload = AttemptRecord::TakeFrame(frame);
    EXPECT_TRUE(payload.has_value());
    EXPECT_TRUE(frame.empty()) << "one frame, all taken";
    return payload.value_or("");
}

void ExpectRefused(const std::string& payload, const std::string& told) {
    try {
        AttemptRecord::Decode(payload);
        ADD_FAILURE() << "decoded a damaged record; expected \"" << told << "\"";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(told), std::string::npos) << e.what();
    }
}

}  // namespace

TEST(AttemptRecord, EveryFieldComesBackExactly) {
    for (const bool withLine : {true, false}) {
        AttemptRecord sent = Full();
        if (!withLine) sent.outcome.line.reset();
        const AttemptRecord got = AttemptRecord::Decode(PayloadOf(sent));
        EXPECT_EQ(got.index, sent.index);
        EXPECT_EQ(got.outcome, sent.outcome) << "with line: " << withLine;
    }
}

TEST(AttemptRecord, FramesComeWholeFromAStreamReadInPieces) {
    AttemptRecord second = Full();
    second.index = 2;
    second.outcome.line.reset();
    const std::string stream = Full().Encode() + second.Encode();
    std::string buffer;
    std::vector<size_t> indices;
    for (const char byte : stream) {  // one byte a read, the worst a pipe can do
        buffer += byte;
        while (auto payload = AttemptRecord::TakeFrame(buffer))
            indices.push_back(AttemptRecord::Decode(*payload).index);
    }
    EXPECT_EQ(indices, (std::vector<size_t>{41, 2}));
    EXPECT_TRUE(buffer.empty());
}

TEST(AttemptRecord, DamagedRecordsAreRefusedWithWhatIsWrong) {
    const std::string good = PayloadOf(Full());
    // Every cut short of the whole record.
    for (size_t size = 0; size < good.size(); ++size) ExpectRefused(good.substr(0, size), "bad attempt record");
    ExpectRefused(good + "x", "1 bytes after the end of the record");
    std::string mark = good;
    mark[0] ^= 1;
    ExpectRefused(mark, "not an attempt record");
    std::string flag = good;
    flag[12] = 2;  // `finished`, after the mark and the index
    ExpectRefused(flag, "finished: a flag of 2");
    // A point count far beyond the bytes there are: the count comes before
    // the points (12 bytes each), the release and the line's outcome.
    const AttemptRecord r = Full();
    const std::string payload = PayloadOf(r);
    const size_t count =
        payload.size() - (4 + r.outcome.line->outcome.size()) - 4 - 12 * r.outcome.line->points.size() - 4;
    std::string many = payload;
    const uint32_t huge = 0xffffffffu;
    std::memcpy(many.data() + count, &huge, sizeof(huge));
    ExpectRefused(many, "the record ends inside the line's points");

    std::string frame(4, '\xff');
    EXPECT_THROW(AttemptRecord::TakeFrame(frame), std::runtime_error) << "a frame longer than any record";
}
