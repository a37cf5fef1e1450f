// Buttons and toggles driven by pointer events as the window would send
// them: bindings from scene data with their arguments, code listeners, the
// press-and-release rule, blockers, non-interactable controls, groups.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIProbe.h"

using namespace engine;
using ui_test::Click;
using ui_test::UIProbe;

namespace {

// Screen points (540 x 960) of the fixture's controls.
const Vector2 kAdd{270, 680}, kAddCaption{262, 684}, kDisabled{270, 480}, kHide{120, 480}, kEmpty{60, 900};
// Index i here is the toggle that ToggleAt(i) returns: one row at y = 280, 150 pixels apart.
const Vector2 kToggle[3] = {{120, 280}, {270, 280}, {420, 280}};

// Googletest builds a new fixture object for each test, so each one starts with its own runtime, a
// freshly loaded scene and a probe whose counters are still at their initial values.
class Controls : public ::testing::Test {
protected:
    // The size is set before the scene is loaded and stepped because the click points above are
    // pixels of a 540 x 960 screen. The probe can be looked up only once the scene exists.
    void SetUp() override {
        Screen::SetSize(540, 960);
        ui_test::LoadFixture(rt, "controls.json");
        rt.Step(1.0f / 60.0f);
        probe = GameObject::Find("Receiver")->GetComponent<UIProbe>();
    }
    Toggle* ToggleAt(int i) const {
        static const char* names[] = {"Canvas/Toggle A", "Canvas/Toggle B", "Canvas/Toggle C"};
        return GameObject::Find(names[i])->GetComponent<Toggle>();
    }
    Runtime rt{ui_test::Options()};
    UIProbe* probe = nullptr;
};

}  // namespace

TEST_F(Controls, ClickRunsTheSceneBindingsWithTheirArgumentsThenCodeListeners) {
    auto* add = GameObject::Find("Canvas/Add")->GetComponent<Button>();
    std::vector<int> seenTotals;
    // The listener copies the total at the moment it runs. Reading 7 rather than 0 shows that the
    // AddInt binding had already been called.
    add->onClick.AddListener([&] { seenTotals.push_back(probe->total); });
    Click(rt, kAdd);
    EXPECT_EQ(probe->total, 7);
    EXPECT_EQ(probe->labels, std::vector<std::string>{"clicked"});
    // The factor starts at 1 and Scale multiplies it, so 2.5 means one call with 2.5; a second
    // would give 6.25.
    EXPECT_FLOAT_EQ(probe->factor, 2.5f);
    EXPECT_EQ(probe->taken, GameObject::Find("Canvas/Corner"));
    EXPECT_EQ(seenTotals, std::vector<int>{7}) << "the listener runs after the bindings";

    Click(rt, kAddCaption);
    EXPECT_EQ(probe->total, 14) << "a press on the caption reaches the button above it";

    Click(rt, kHide);
    EXPECT_FALSE(GameObject::Find("Canvas/Corner")) << "SetActive binding on a plain object";
}

TEST_F(Controls, ClickNeedsThePressAndTheReleaseOnTheSameControl) {
    // The total stays 0 for a release off the button, a press off it, and a press that began on
    // another control.
    Click(rt, kAdd, kEmpty);
    Click(rt, kEmpty, kAdd);
    Click(rt, kDisabled, kAdd);
    EXPECT_EQ(probe->total, 0);
    // The release lands at (350, 700), 80 pixels from the press but still inside the button, so
    // moving the pointer does not cancel the click.
    Click(rt, kAdd, kAdd + Vector2(80, 20));  // released still on it
    EXPECT_EQ(probe->total, 7);
}

TEST_F(Controls, FullScreenBlockerStopsClicksButNotRawPointerInput) {
    // GameObject::Find does not return inactive objects, as the Corner check in the first test
    // relies on, so the blocker is reached through its parent's transform.
    GameObject::Find("Canvas")->transform().Find("Blocker")->gameObject().SetActive(true);
    auto& input = rt.GetSubsystem<InputSystem>();
    // Press and release are injected by hand instead of through Click, so that the state can be
    // checked in the frame between them.
    input.Inject(InputEvent::PointerDown(0, kAdd.x, kAdd.y));
    rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "game code still sees the press";
    EXPECT_TRUE(rt.GetSubsystem<UISystem>().IsPointerOverUI());
    input.Inject(InputEvent::PointerUp(0, kAdd.x, kAdd.y));
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(probe->total, 0);
}

TEST_F(Controls, NonInteractableControlsIgnoreClicksAndLookDisabled) {
    Click(rt, kDisabled);
    EXPECT_EQ(probe->count, 0);
    auto* image = GameObject::Find("Canvas/Disabled")->GetComponent<Image>();
    EXPECT_NEAR(image->drawColor().a, 0.5f, 0.01f);

    // Made non-interactable between press and release: no click.
    auto* add = GameObject::Find("Canvas/Add")->GetComponent<Button>();
    auto& input = rt.GetSubsystem<InputSystem>();
    input.Inject(InputEvent::PointerDown(0, kAdd.x, kAdd.y));
    rt.Step(1.0f / 60.0f);
    EXPECT_LT(add->TargetGraphic()->drawColor().r, 0.8f) << "pressed tint while held";
    // The field changes while the press is held, so the release is judged by the button's state at
    // that moment, not by its state at the press.
    add->interactable = false;
    input.Inject(InputEvent::PointerUp(0, kAdd.x, kAdd.y));
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(probe->total, 0);

    // Made interactable again first, so that only the disabled component can account for the total
    // staying at 0.
    add->interactable = true;
    add->SetEnabled(false);
    Click(rt, kAdd);
    EXPECT_EQ(probe->total, 0) << "a disabled button component does nothing";
}

TEST_F(Controls, TogglesOfAGroupExcludeEachOther) {
    EXPECT_TRUE(ToggleAt(0)->isOn);
    Click(rt, kToggle[1]);
    EXPECT_FALSE(ToggleAt(0)->isOn);
    EXPECT_TRUE(ToggleAt(1)->isOn);
    EXPECT_EQ(probe->flags, (std::vector<bool>{false, true}))
        << "the one switched off reports first, with its new value";
    EXPECT_EQ(probe->labels, (std::vector<std::string>{"A", "B"})) << "constant arguments";

    // Clicking the toggle that is already on would switch it off and leave the group with none, so
    // the group refuses and no binding is called.
    Click(rt, kToggle[1]);
    EXPECT_TRUE(ToggleAt(1)->isOn) << "the group keeps one on";
    EXPECT_EQ(probe->flags.size(), 2u) << "and reports nothing";

    // This appends false for B and true for C, making four flags. The call without notification
    // adds none, so the last two entries are still that pair.
    ToggleAt(2)->SetIsOn(true);
    EXPECT_FALSE(ToggleAt(1)->isOn) << "set from code, the group still applies";
    ToggleAt(2)->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(ToggleAt(2)->isOn) << "the last one on stays on";
    EXPECT_EQ((std::vector<bool>(probe->flags.end() - 2, probe->flags.end())), (std::vector<bool>{false, true}));
}

TEST_F(Controls, BindingToAMissingOperationLogsAndGoesOn) {
    auto* add = GameObject::Find("Canvas/Add")->GetComponent<Button>();
    EventBinding bad;
    bad.target = Ref<GameObject>(GameObject::Find("Receiver"));
    bad.method = "NoSuchOperation";
    // Placed at the front so that it runs before the scene's own bindings; a total of 7 then
    // proves that the failed call did not stop the rest.
    add->onClick.calls.insert(add->onClick.calls.begin(), bad);
    CaptureSink log;
    Click(rt, kAdd);
    EXPECT_TRUE(log.ContainsSubstring("NoSuchOperation"));
    EXPECT_EQ(probe->total, 7) << "the other bindings still run";
}
