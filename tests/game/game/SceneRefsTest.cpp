// A required reference that a half-built scene left unset is reported by the
// field's own name: the owner as the scene names it (the component it really
// is, not the class the code holds it as) and the member as the code spells
// it, so the message cannot drift from the field.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/game/GameStart.h"
#include "src/game/SceneRefs.h"
#include "src/ui/LineIndex.h"
#include "tests/support/GameTestSupport.h"

using game_test::GameWorld;

namespace {

// Not registered: its part of the name is the C++ name.
struct Unlisted : engine::Behaviour {
    engine::Ref<engine::GameObject> marker;
    std::vector<engine::Ref<engine::GameObject>> list{engine::Ref<engine::GameObject>()};
};

}  // namespace

TEST(RequiredFields, AnUnsetFieldIsNamedByItsOwnerAndMember) {
    GameWorld world("game/game");
    engine::GameObject* go = engine::GameObject::Create("Holder");
    GameStart& start = *go->AddComponent<GameStart>();
    ShopIndexBase& slot = *go->AddComponent<LineIndex>();
    Unlisted& unlisted = *go->AddComponent<Unlisted>();
    engine::GameObject* target = engine::GameObject::Create("Target");

    struct Case {
        std::function<bool()> require;  // true when the field gave its target
        const char* logged;             // "" when nothing is logged
    } cases[] = {
        {[&] { return Required(LD_FIELD(start, StartUI)) != nullptr; }, "GameStart.StartUI is not set"},
        {[&] { return Required(LD_FIELD(slot, selected)) != nullptr; }, "LineIndex.selected is not set"},
        {[&] { return Required(LD_FIELD(unlisted, marker)) != nullptr; },
         "(anonymous namespace)::Unlisted.marker is not set"},
        {[&] { return Required(LD_ELEMENT(unlisted, list, unlisted.list[0])) != nullptr; },
         "(anonymous namespace)::Unlisted.list element is not set"},
        {[&] {
             start.EndUI = engine::Ref<engine::GameObject>(target);
             return Required(LD_FIELD(start, EndUI)) == target;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        world.log.Clear();
        EXPECT_EQ(c.require(), *c.logged == '\0');
        if (*c.logged) EXPECT_TRUE(world.log.Contains(c.logged)) << testing::PrintToString(world.log.Texts());
        else EXPECT_TRUE(world.log.entries.empty());
    }
}
