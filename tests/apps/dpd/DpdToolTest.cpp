// The dpd tool: the files it writes are the format's table byte for byte,
// it prints them back, and it refuses bad text and bad files.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/dpd/DpdTool.h"
#include "tests/game/meshkit/DpdBytes.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using meshkit_test::ExpectedDpd;

// Runs the tool in process through RunDpd, with string streams in place of the console, so a test
// can check exit code, output and error text together. Grids go in as hex text on the input and
// land as files in a temporary directory. The round trip compares the file with ExpectedDpd and
// then reads it back; the refusal tests expect code 2 and look at the messages.
struct ToolRun {
    int code;
    std::string out, err;
};

// `args` starts with the subcommand, not a program name. The write tests pass their rows as
// `input`; read runs leave it empty.
ToolRun Dpd(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = dpdtool::RunDpd(args, in, out, err);
    return {code, out.str(), err.str()};
}

const char kHex[] = "0123456789abcdef";

TEST(DpdToolTest, WritesTheTableByteForByteAndReadsItBack) {
    engine::test::TempDir dir;
    // The first pair is spelled out because the bare braces after it give the list no element
    // type. Empty grids differ in text: 0x5 is no text at all, 5x0 is five bare newlines.
    for (auto [h, w] : {std::pair{0, 0}, {0, 5}, {5, 0}, {1, 1}, {2, 3}, {64, 48}}) {
        SCOPED_TRACE(std::to_string(h) + "x" + std::to_string(w));
        Bytes cells;
        std::string text;
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                // Row and column weigh differently, so swapped axes show: 2x3 gives "00 07 0e" and
                // "1f 26 2d". The 64x48 grid passes 255 and wraps.
                const auto v = static_cast<uint8_t>((r * 31 + c * 7) % 256);
                cells.push_back(v);
                if (c) text += ' ';
                text += kHex[v >> 4];
                text += kHex[v & 15];
            }
            text += '\n';
        }
        const std::string file = (dir.Path() / "g.dpd").string();
        const ToolRun written = Dpd({"write", file, std::to_string(h), std::to_string(w)}, text);
        ASSERT_EQ(written.code, 0) << written.err;
        std::ifstream f(file, std::ios::binary);
        EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()),
                  ExpectedDpd(h, w, cells));
        const ToolRun read = Dpd({"read", file});
        EXPECT_EQ(read.code, 0);
        EXPECT_EQ(read.out, std::to_string(h) + " " + std::to_string(w) + "\n" + text);
    }
}

TEST(DpdToolTest, BadTextNamesTheLineAndWritesNothing) {
    engine::test::TempDir dir;
    const std::string file = (dir.Path() / "bad.dpd").string();
    struct Case {
        const char* text;
        const char* h;
        const char* w;
        const char* message;
    };
    for (const Case& c :
         {Case{"01 02\n03\n", "2", "2", "line 2: expected 2 cells, found 1"},
          Case{"01 0g\n", "1", "2", "line 1: cell 2 is not two hex digits"},
          Case{"01  02\n", "1", "2", "line 1: expected a single space"},
          Case{"01 02 03\n", "1", "2", "line 1: unexpected text"}, Case{"01\n", "2", "1", "line 2: missing row"},
          Case{"01\n02\n", "1", "1", "line 2: more rows"}, Case{"", "-1", "2", "must not be negative"},
          Case{"", "x", "2", "dpd: "}}) {
        SCOPED_TRACE(c.message);
        const ToolRun r = Dpd({"write", file, c.h, c.w}, c.text);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // All cases share one file name, so a file left by one case would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(DpdToolTest, ReadRejectsForeignFiles) {
    engine::test::TempDir dir;
    const auto file = dir.Path() / "foreign.dpd";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the tool opens the file.
    std::ofstream(file, std::ios::binary) << "not a stream";
    const ToolRun r = Dpd({"read", file.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("REJECTED: ", 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(Dpd({"read", (dir.Path() / "missing.dpd").string()}).code, 2);
}

}  // namespace
