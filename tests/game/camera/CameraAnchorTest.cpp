// CameraAnchor: pinning to each of the nine points, once; waiting for a
// handler that comes late (and the one message that says so), or never.

#include <gtest/gtest.h>

#include "src/camera/CameraAnchor.h"
#include "src/camera/ViewportHandler.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::Fields;
using camera_test::Find;
using camera_test::Near;
using camera_test::ScreenRun;
using engine::Vector3;

namespace {

// viewport.json on a 1000 x 2000 screen: 5 x 10 units around the origin.
constexpr int kW = 1000, kH = 2000;
// Must equal the marker's position in the scene file. It differs from every anchored position
// expected below, so "not moved" cannot be mistaken for a pin.
const Vector3 kStart{7, 7, 7};

// The marker of viewport.json (with `edit` applied) after the first frame.
CameraAnchor* MarkerAfterFirstFrame(ScreenRun& run, const std::function<void(nlohmann::json&)>& edit = {}) {
    // The edit changes the scene's JSON before any object is made from it.
    run.Load("viewport.json", edit);
    run.Frames(1);
    return Component<CameraAnchor>(*run.runtime, "Marker");
}

}  // namespace

TEST(CameraAnchor, TopCenterWithOffsetEndsBelowTheTopEdgeBeforeTheFirstFrameAndStays) {
    ScreenRun run(kW, kH);
    auto* anchor = MarkerAfterFirstFrame(run);
    ASSERT_NE(anchor, nullptr);
    // The top centre is (0, 5, 0) and the scene's offset is 1 down, which gives (0, 4, 0).
    EXPECT_TRUE(Near(anchor->transform().position(), {0, 4, 0}));
    EXPECT_FALSE(anchor->updateAnchorRoutine) << "the sequence ended, so its reference is cleared";
    EXPECT_TRUE(run.log.entries.empty()) << "a handler that exists in time is found without a message";

    // A position no anchor would give: pinning again in any of the next three frames would
    // overwrite it.
    anchor->transform().SetPosition({1, 1, 1});
    run.Frames(3);
    EXPECT_TRUE(Near(anchor->transform().position(), {1, 1, 1})) << "the object is pinned once, not every frame";
}

// Each expected position is the anchor point plus the offset. BottomLeft is (-2.5 + 0.5, -5 +
// 0.25, 0 + 1) = (-2, -4.75, 1), and TopRight is (2.5 + 0.5, 5 + 0.25, 1) = (3, 5.25, 1). The
// nonzero z shows that the offset counts on all three axes.
TEST(CameraAnchor, EachAnchorTypeSelectsItsPointAndUnknownTypesLeaveTheObject) {
    struct Case {
        nlohmann::json type;
        Vector3 expected;
    };
    // Offset (0.5, 0.25, 1) on the 5 x 10 view: left -2.5, right 2.5, bottom -5, top 5.
    // clang-format off
    const Case cases[] = {
        {"BottomLeft", {-2, -4.75f, 1}},  {"BottomCenter", {0.5f, -4.75f, 1}}, {"BottomRight", {3, -4.75f, 1}},
        {"MiddleLeft", {-2, 0.25f, 1}},   {"MiddleCenter", {0.5f, 0.25f, 1}},  {"MiddleRight", {3, 0.25f, 1}},
        {"TopLeft", {-2, 5.25f, 1}},      {"TopCenter", {0.5f, 5.25f, 1}},     {"TopRight", {3, 5.25f, 1}},
        {9, kStart},                      {-1, kStart},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.dump());
        ScreenRun run(kW, kH);
        // Scene files may only name the nine types; other values come from code.
        run.Load("viewport.json", [&](nlohmann::json& scene) {
            auto& f = Fields(scene, "Marker", "CameraAnchor");
            // The numeric rows load as TopLeft only so that the file is valid; the real value is
            // written after loading.
            f["anchorType"] = c.type.is_string() ? c.type : nlohmann::json("TopLeft");
            f["anchorOffset"] = {0.5, 0.25, 1};
        });
        auto* anchor = Component<CameraAnchor>(*run.runtime, "Marker");
        ASSERT_NE(anchor, nullptr);
        // Has to come before the first frame, or the marker would already be pinned as TopLeft at
        // (-2, 5.25, 1) and the check against the start position would fail.
        if (c.type.is_number()) anchor->anchorType = static_cast<CameraAnchor::AnchorType>(c.type.get<int>());
        run.Frames(1);
        EXPECT_TRUE(Near(anchor->transform().position(), c.expected));
    }
}

TEST(CameraAnchor, SetAnchorWritesThePositionOnlyWhenItDiffers) {
    ScreenRun run(kW, kH);
    auto* anchor = MarkerAfterFirstFrame(run);
    ASSERT_NE(anchor, nullptr);
    // The stamp reveals a write even when the position stays equal, which comparing positions
    // could not.
    const uint64_t stamp = anchor->transform().changeStamp();
    // (0, 5, 0) plus the offset (0, -1, 0) is (0, 4, 0), where the marker already stands.
    anchor->SetAnchor({0, 5, 0});
    EXPECT_EQ(anchor->transform().changeStamp(), stamp) << "already at anchor + offset: nothing is written";
    anchor->SetAnchor({0, 5.5f, 0});
    EXPECT_NE(anchor->transform().changeStamp(), stamp);
    EXPECT_TRUE(Near(anchor->transform().position(), {0, 4.5f, 0}));
}

TEST(CameraAnchor, WaitingThreeEndsOfFrameForALateHandlerLogsTheCountOnce) {
    ScreenRun run(kW, kH);
    // The first object is the main camera, which carries the handler; while it is inactive the
    // handler does not wake, so the marker finds none.
    run.Load("viewport.json", [](nlohmann::json& scene) { scene["objects"][0]["active"] = false; });
    auto* anchor = Component<CameraAnchor>(*run.runtime, "Marker");
    ASSERT_NE(anchor, nullptr);
    run.Frames(2);  // waits at its start and at the end of frames 1 and 2
    EXPECT_TRUE(Near(anchor->transform().position(), kStart));
    EXPECT_TRUE(anchor->updateAnchorRoutine) << "still waiting";

    Find(*run.runtime, "Main Camera")->SetActive(true);  // the handler wakes during frame 3
    // The first of these frames completes the third wait, and the other two show that the message
    // does not come again.
    run.Frames(3);
    const std::string message =
        "CameraAnchor found ViewportHandler instance after waiting 3 frame(s). You might want to check that "
        "ViewportHandler has an earlie execution order.";
    EXPECT_EQ(run.log.Count(message), 1) << testing::PrintToString(run.log.Texts());
    // The one message is also the only log entry, so the wait itself reports nothing else.
    EXPECT_EQ(run.log.entries.size(), 1u);
    EXPECT_EQ(run.log.entries.at(0).level, engine::LogLevel::Info);
    EXPECT_TRUE(Near(anchor->transform().position(), {0, 4, 0}));
    EXPECT_FALSE(anchor->updateAnchorRoutine);
}

TEST(CameraAnchor, WithoutAnyHandlerWaitsSilentlyAndNeverMoves) {
    ScreenRun run(kW, kH);
    // Removes the camera object altogether, so unlike the late handler above, none can ever
    // appear.
    run.Load("viewport.json", [](nlohmann::json& scene) { scene["objects"].erase(0); });
    run.Frames(30);
    auto* anchor = Component<CameraAnchor>(*run.runtime, "Marker");
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(ViewportHandler::Instance);
    EXPECT_TRUE(Near(anchor->transform().position(), kStart));
    EXPECT_TRUE(run.log.entries.empty());
    // A reference that is still set means the sequence is still running, not that it gave up after
    // 30 frames.
    EXPECT_TRUE(anchor->updateAnchorRoutine);
}
