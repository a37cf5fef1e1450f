// CollisionMatrix: symmetric cells, and a project's matrix read with every
// bad entry named and skipped.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/CollisionMatrix.h"

using engine::CollisionMatrix;

TEST(CollisionMatrix, CellsAreSymmetricAndLayersOutsideTheRangeNeverCollide) {
    CollisionMatrix m;
    EXPECT_TRUE(m.Collides(3, 7)) << "every pair collides until told otherwise";
    m.Set(3, 7, false);
    EXPECT_FALSE(m.Collides(3, 7));
    EXPECT_FALSE(m.Collides(7, 3)) << "one cell covers both orders";
    // Bit n of a layer's mask is set while it collides with layer n, so only bit 7 is clear:
    // 0xFFFFFF7F.
    EXPECT_EQ(m.MaskOf(3), ~(1u << 7));
    m.Set(7, 3, true);
    EXPECT_TRUE(m.Collides(3, 7));

    // Valid layers are 0 to 31, as many as the mask has bits. Out-of-range reads give false or an
    // empty mask, with 32 the first value past the end.
    m.Set(-1, 40, false);  // ignored
    EXPECT_EQ(m.MaskOf(0), 0xFFFFFFFFu);
    EXPECT_FALSE(m.Collides(-1, 0));
    EXPECT_FALSE(m.Collides(0, 32));
    EXPECT_EQ(m.MaskOf(32), 0u);
}

TEST(CollisionMatrix, ReadsNamedCellsAndReportsEachBadEntryWithItsPlace) {
    const auto settings = engine::ProjectSettings::FromJson(
        nlohmann::json{{"layers", {{"0", "Default"}, {"8", "Line"}, {"9", "Target"}}}});
    struct Case {
        const char* json;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {R"({"Line": {"Target": false}})", {}},
        {R"([1, 2])", {"here: expected an object of layer name to {layer name: true or false}"}},
        {R"({"Nope": {"Target": false}, "Line": {"Target": false}})", {"here/Nope: unknown layer \"Nope\""}},
        {R"({"Line": 3, "Target": {"Line": false}})", {"here/Line: expected an object of layer name to true or false"}},
        {R"({"Line": {"Nope": false, "Target": false}})", {"here/Line/Nope: unknown layer \"Nope\""}},
        {R"({"Line": {"Default": "no", "Target": false}})", {"here/Line/Default: expected true or false"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // Errors are collected, not thrown, so one bad entry doesn't stop the others from being
        // read.
        const CollisionMatrix m = CollisionMatrix::FromJson(nlohmann::json::parse(c.json), settings, "here", errors);
        EXPECT_EQ(errors, c.errors) << c.json;
        // "here: " at the very start marks a root that isn't an object, which leaves no named cell
        // to check. Errors deeper down start with "here/" and go on to the checks.
        if (!c.errors.empty() && c.errors[0].rfind("here: ", 0) == 0) continue;
        // 8 is Line and 9 Target. In the case where Line's own entry is bad, the cell comes from
        // Target's entry, by symmetry.
        EXPECT_FALSE(m.Collides(8, 9)) << c.json << ": the good cell beside a bad entry still applies";
        EXPECT_TRUE(m.Collides(0, 8)) << c.json << ": cells not named collide";
    }
}
