// The mesh data file, byte for byte, its strict reader and the save/load
// operations' names, texts and refusals.

#include <fstream>

#include "engine/core/Application.h"
#include "src/meshkit/common/DpdFormat.h"
#include "src/meshkit/common/MeshDataSaveController.h"
#include "tests/game/meshkit/DpdBytes.h"
#include "tests/game/meshkit/MeshkitTest.h"
#include "tests/support/TempDir.h"

namespace meshkit_test {
namespace {

using Voxquill::DpdError;
using Voxquill::DpdFormat;
using Voxquill::MeshDataSaveController;
using Bytes = std::vector<uint8_t>;


// Binary mode keeps line ends from being translated. A file that cannot be opened gives an empty
// vector, which then fails the comparison with the expected bytes.
Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DpdFormatTest, WritesTheTableByteForByteAndReadsItBack) {
    engine::test::TempDir dir;
    // The sizes include grids with no rows, no columns or neither, and unequal sides that would
    // expose a swap of height and width.
    for (auto [h, w] : {std::pair{0, 0}, {0, 5}, {5, 0}, {1, 1}, {2, 3}, {64, 48}}) {
        SCOPED_TRACE(std::to_string(h) + "x" + std::to_string(w));
        ByteGrid g(h, w);
        // i * 7 divides by 3 just when i does, so every third cell is set: a 2 by 3 grid gets 1,
        // 0, 0, 1, 0, 0.
        for (size_t i = 0; i < g.cells.size(); ++i) g.cells[i] = static_cast<uint8_t>((i * 7) % 3 == 0);
        const auto file = dir.Path() / "grid.dpd";
        DpdFormat::Write(file, g);
        const Bytes bytes = ReadAll(file);
        EXPECT_EQ(bytes, ExpectedDpd(h, w, g.cells));
        // 37 bytes come before the cells and one end byte after them, so a 2 by 3 grid takes 6 +
        // 38 = 44 bytes.
        EXPECT_EQ(bytes.size(), static_cast<size_t>(h * w + 38));
        EXPECT_EQ(DpdFormat::Read(file), g);
    }
    // Every size was written to the same path, so exactly one entry may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file is left";
}

TEST(DpdFormatTest, RejectsAnythingButTheOneRecordSequence) {
    // The offsets in the table rely on this 44-byte layout: the height starts at 27, the two
    // element type bytes are at 35 and 36, the cells fill 37 to 42 and the end byte is at 43.
    const Bytes good = ExpectedDpd(2, 3, {1, 0, 1, 0, 1, 1});
    struct Case {
        const char* name;
        size_t offset;
        Bytes bytes;  // replacing from offset; empty: cut the file there
        const char* reason;
    };
    const auto i32 = Int32Bytes;
    const std::vector<Case> cases = {
        {"another first record", 0, {1}, "first record type"},
        {"another root id", 1, i32(2), "root id"},
        {"another object id", 18, i32(2), "object id"},
        {"a jagged array", 22, {0}, "array kind"},
        {"rank 3", 23, i32(3), "rank"},
        {"a negative length", 27, i32(-1), "negative"},
        {"more cells claimed than held", 27, i32(1000000), "claims"},
        {"an Int32 array", 36, {8}, "Byte"},
        {"a class element type", 35, {4}, "primitive"},
        {"no message end", 43, {}, "message end"},
        {"cut in the header", 10, {}, "ends before"},
        {"bytes after the end", 44, {11}, "follow the message end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = good;
        // An empty replacement cuts the file at the offset. One that would run past the end is
        // appended whole, so its offset should equal the file's size, as 44 does. Otherwise the
        // bytes are overwritten and the length stays the same.
        if (c.bytes.empty()) b.resize(c.offset);
        else if (c.offset + c.bytes.size() > b.size()) b.insert(b.end(), c.bytes.begin(), c.bytes.end());
        else std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<long>(c.offset));
        try {
            DpdFormat::Decode(b.data(), b.size(), "bad.dpd");
            ADD_FAILURE() << "accepted";
        } catch (const DpdError& e) {
            // The message has to name the file passed in as well as the reason, so a rejection for
            // some other cause does not pass.
            EXPECT_NE(std::string(e.what()).find("bad.dpd"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

class SaveControllerTest : public MeshkitTest {
protected:
    // dir is a member, so it exists before this body reads its path, and each test begins with an
    // empty data folder.
    SaveControllerTest() { engine::Application::SetPersistentDataPath(dir.Path()); }
    engine::test::TempDir dir;
};

TEST_F(SaveControllerTest, SavesUnderTheSubfolderAndLogsTheFixedTexts) {
    const ByteGrid g = Grid({"#.#", ".##"});
    MeshDataSaveController::SaveData(&g, "MeshDatas", "MyMeshName");
    // The texts' own line breaks stand.
    EXPECT_TRUE(log.Contains("Mesh Loader : current path was not founded \nCreating new folder..."));
    const auto file = dir.Path() / "MeshDatas" / "MyMeshName.dpd";
    // The string listed last is stored first: ".##" gives 0, 1, 1 and then "#.#" gives 1, 0, 1.
    EXPECT_EQ(ReadAll(file), ExpectedDpd(2, 3, {0, 1, 1, 1, 0, 1})) << "bottom row first";
    EXPECT_EQ(MeshDataSaveController::LoadData("MeshDatas", "MyMeshName"), g);

    // Without this the folder text of the first save would still be in the log, and the check for
    // its absence would fail.
    log.Clear();
    MeshDataSaveController::SaveData(nullptr, "MeshDatas", "MyMeshName");
    EXPECT_TRUE(log.Contains("Saved data is null"));
    EXPECT_FALSE(log.ContainsSubstring("not founded"));
    EXPECT_EQ(MeshDataSaveController::LoadData("MeshDatas", "MyMeshName"), g) << "nothing was written";

    EXPECT_FALSE(MeshDataSaveController::LoadData("MeshDatas", "Missing"));
    EXPECT_TRUE(log.Contains("Current file is not exists , file path :\n" + (dir.Path() / "MeshDatas" / "Missing.dpd").string()));

    log.Clear();
    // An unescaped line break here would make the rest of the name look like a log entry of its
    // own.
    EXPECT_FALSE(MeshDataSaveController::LoadData("MeshDatas", "x\n[error] forged"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "Current file is not exists , file path :\n" + (dir.Path() / "MeshDatas").string() +
                                       "/x\\n[error] forged.dpd")
        << "a line break in a caller's name is escaped, the text's own is kept";
}

TEST_F(SaveControllerTest, RefusesNamesThatLeaveTheDataFolder) {
    const ByteGrid g = Grid({"#"});
    // Three cases spoil the name and three the folder, each beside a valid other part. An absolute
    // folder matters because joining it to a base with std::filesystem discards the base.
    for (auto [folder, name] : {std::pair<std::string, std::string>{"MeshDatas", "../escape"},
                                {"MeshDatas", "a/b"},
                                {"MeshDatas", ""},
                                {"../up", "x"},
                                {"/tmp", "x"},
                                {"", "x"}}) {
        SCOPED_TRACE(folder + " | " + name);
        EXPECT_THROW(MeshDataSaveController::SaveData(&g, folder, name), DpdError);
        // A bad name throws on loading too, unlike a missing file, which gives an empty result and
        // a log text.
        EXPECT_THROW(MeshDataSaveController::LoadData(folder, name), DpdError);
    }
    // The refusal has to come before any folder is created, so not even an empty MeshDatas may be
    // left behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace meshkit_test
