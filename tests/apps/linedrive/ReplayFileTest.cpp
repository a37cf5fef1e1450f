// The replay file: what a bad one is told (the file and the place that is
// wrong), the round trip of a written one, and the write that never leaves
// half a file behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "apps/linedrive/Replay.h"
#include "engine/core/FileError.h"
#include "tests/support/GameTestSupport.h"

namespace {

// One row of the table below. The text is written to the file as it stands, and the message of the
// error has to contain `where`. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* text;
    const char* where;  // what the error must name
};

// GoogleTest finds this by argument lookup and prints the name for a failing row; without it the
// report would show the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadReplay : public ::testing::TestWithParam<BadCase> {};

}  // namespace

TEST_P(BadReplay, IsRefusedNamingTheFileAndThePlace) {
    const BadCase& c = GetParam();
    game_test::ScratchDir dir;
    const auto file = dir.Path() / "line.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << c.text;
    // Only FileError is caught: an exception of another type leaves the test body and fails the
    // test too.
    try {
        linedrive::Replay::Load(file);
        FAIL() << "a bad replay was accepted";
    } catch (const engine::FileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
    }
}

// Places are JSON pointers counted from zero. In TimesGoBack the second point has time 0.2 after
// 0.5, and the time is the third number of a point, hence /points/1/2. The 1e30 row is a valid
// number, so it is the range that refuses it and not the type. Rows about the whole document have
// no pointer and look for words of the message instead.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReplay,
    ::testing::Values(BadCase{"NotJson", "{\"points\": [", "not JSON"},
                      BadCase{"NotAnObject", "[[0, 0], [1, 1]]", "expected a JSON object"},
                      BadCase{"NoPoints", "{\"level\": 1}", "/points"},
                      BadCase{"OnePoint", "{\"points\": [[0, 0]]}", "at least two points"},
                      BadCase{"PointNotAPair", "{\"points\": [[0, 0], [1]]}", "/points/1"},
                      BadCase{"CoordinateNotANumber", "{\"points\": [[0, 0], [1, \"a\"]]}", "/points/1/1"},
                      BadCase{"CoordinateOutOfRange", "{\"points\": [[0, 0], [1e30, 0]]}", "/points/1/0"},
                      BadCase{"TimesGoBack", "{\"points\": [[0, 0, 0.5], [1, 0, 0.2]]}", "/points/1/2"},
                      BadCase{"ReleaseBeforeLastPoint", "{\"points\": [[0, 0, 0], [1, 0, 1]], \"release\": 0.5}",
                              "/release"},
                      BadCase{"LevelZero", "{\"level\": 0, \"points\": [[0, 0], [1, 0]]}", "/level"},
                      BadCase{"NegativeStart", "{\"start\": -1, \"points\": [[0, 0], [1, 0]]}", "/start"},
                      BadCase{"UnknownOutcome", "{\"outcome\": \"draw\", \"points\": [[0, 0], [1, 0]]}", "/outcome"},
                      BadCase{"OtherFormat", "{\"format\": \"scene\", \"points\": [[0, 0], [1, 0]]}", "/format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayFile, MissingFileIsRefused) {
    EXPECT_THROW(linedrive::Replay::Load("/nonexistent/line.json"), engine::FileError);
}

TEST(ReplayFile, WrittenReplayReadsBackExactly) {
    // At speed 9 and 1/60 s a frame the points lie about 0.15 units apart, so most coordinates and
    // times are not round numbers and put the exact comparisons below to the test.
    linedrive::Replay r =
        linedrive::Replay::FromPolyline({{-2.1f, -2.2f}, {2.1f, -2.2f}, {2.5f, -1.7f}}, 9.0f, 1 / 60.0f);
    r.level = 3;
    r.seed = 42;
    r.play = 0.1f;
    // More digits than a stream prints by default, so a writer that rounds to six would fail the
    // comparison of start.
    r.start = 1.2345678f;
    r.outcome = "won";
    game_test::ScratchDir dir;
    const auto file = dir.Path() / "replays" / "level-3.json";
    std::string error;
    ASSERT_TRUE(r.Save(file, &error)) << error;
    // The test does not create the replays folder, so Save has to. The count runs to the
    // default-made end iterator, and the replay itself must be the one entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
        << "no temporary file is left beside the replay";

    const linedrive::Replay back = linedrive::Replay::Load(file);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.seed, 42u);
    // The test sets no version, so the build's own must have been filled in on the way.
    EXPECT_EQ(back.version, linedrive::Replay::BuildVersion());
    EXPECT_EQ(back.play, r.play);
    EXPECT_EQ(back.start, r.start) << "times survive the text exactly";
    EXPECT_EQ(back.outcome, "won");
    EXPECT_EQ(back.release, r.release);
    // An ASSERT, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(back.points.size(), r.points.size());
    for (size_t i = 0; i < r.points.size(); ++i) {
        EXPECT_EQ(back.points[i].at, r.points[i].at) << "point " << i << " is where it was drawn";
        EXPECT_EQ(back.points[i].t, r.points[i].t);
    }
}

TEST(ReplayFile, PolylineIsDrawnAtFingerPaceThroughItsCorners) {
    const float dt = 0.02f;
    const auto r = linedrive::Replay::FromPolyline({{0, 0}, {1, 0}, {1, 1}}, 5.0f, dt);
    // 0.1 units a frame: ten frames to the corner, ten more up.
    ASSERT_EQ(r.points.size(), 21u);
    EXPECT_EQ(r.points[10].at, engine::Vector2(1, 0)) << "the corner is a point of its own";
    // Twenty steps of 0.02 s make 0.4 s; the tolerance allows for rounding when times are added
    // up.
    EXPECT_NEAR(r.points.back().t, 20 * dt, 1e-5);
    EXPECT_GT(r.release, r.points.back().t) << "the finger lifts after the last point";
}

TEST(ReplayFile, PointsWithoutTimesAreSpacedAndReleased) {
    const auto r = linedrive::Replay::FromJson(nlohmann::json::parse(R"({"points": [[0, 0], [1, 0], [2, 0]]})"), "x");
    EXPECT_EQ(r.level, 0) << "the level is left to the command line";
    EXPECT_FALSE(r.start);
    // Counted from 0 this is 0.1 s from one point to the next.
    EXPECT_FLOAT_EQ(r.points[2].t, 0.2f);
    EXPECT_GT(r.release, r.points[2].t);
}
