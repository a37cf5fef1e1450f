#pragma once
// The screens fixture scene (ten levels, every panel, label, button and
// settings toggle UIManager knows) started headless, with helpers to press
// its buttons and ask what shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

namespace ui_test {

class Screens : public ::testing::Test {
protected:
    // Starts the scene (after the test has prepared the store).
    void Start() { world.Start(); }

    // Clicks a button by its path under a root object, as the player would:
    // nothing happens unless it shows and is interactable.
    static void Press(const std::string& root, const std::string& path) {
        engine::Transform* t = RootNamed(root).transform().Find(path);
        ASSERT_NE(t, nullptr) << root << "/" << path;
        t->gameObject().GetComponent<engine::Button>()->Press();
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    static const std::string& TextOf(const engine::Ref<engine::Text>& label) { return label->text; }

    static engine::GameObject& RootNamed(const std::string& name) {
        for (engine::GameObject* go : engine::AllGameObjects(true))
            if (!go->transform().parent() && go->name == name) return *go;
        throw std::runtime_error("no root object \"" + name + "\"");
    }

    UIManager& ui() { return *UIManager::instance; }
    GameManager& game() { return *GameManager::instance; }

    game_test::GameWorld world{"game/ui"};
};

}  // namespace ui_test
