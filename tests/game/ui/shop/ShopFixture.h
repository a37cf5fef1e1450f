#pragma once
// The shop fixture scene (six car-skin and six line-colour slots on a
// 1080 x 1920 canvas, the screens' panels the shop uses, a car with six
// skins) started headless, with clicks at screen points as the player makes
// them and a record of every write the store receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "src/game/GameManager.h"
#include "src/ui/LineIndex.h"
#include "src/ui/ShopIndex.h"
#include "src/ui/ShopManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

struct sqlite3;

namespace shop_test {

// Every write to the store from the moment it is made, in order, as
// "key=value": triggers on the store's own table log them into a second one.
class StoreWrites {
public:
    explicit StoreWrites(engine::PrefsStore& store);
    ~StoreWrites();
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    std::vector<std::string> Take();  // the writes so far, then forgets them

private:
    sqlite3* db_ = nullptr;
};

enum class Kind { Cars, Lines };

class ShopScene : public ::testing::Test {
protected:
    // Starts the scene after the test has prepared the store.
    void Start() { world.Start(); }
    // Shows the shop panel at once (without the camera move) and waits for
    // its slide-in.
    void OpenShop();

    // A press and release at a screen point in one frame.
    void Click(engine::Vector2 screen);
    void ClickSlot(Kind kind, int k) { Click(SlotCentre(kind, k)); }
    // Where the fixture puts slot k on the screen.
    static engine::Vector2 SlotCentre(Kind kind, int k);
    static constexpr engine::Vector2 kCarOffer{290, 260};
    static constexpr engine::Vector2 kLineOffer{790, 260};

    ShopManager& shop() { return *ShopManager::instance; }
    GameManager& game() { return *GameManager::instance; }
    UIManager& ui() { return *UIManager::instance; }
    ShopIndexBase& Slot(Kind kind, int k);

    static bool Shown(const engine::Ref<engine::Image>& image) { return image->gameObject().activeSelf(); }
    static bool Lit(const engine::Ref<engine::Image>& image) { return image->enabled(); }
    // Indexes of the active objects of a list (the skin or line colour shown).
    static std::vector<int> ActiveOf(const std::vector<engine::Ref<engine::GameObject>>& objects);
    // Slots whose highlight is on.
    std::vector<int> Highlighted(Kind kind);

    int StoredInt(const std::string& key, int fallback = -99) { return world.store().GetInt(key, fallback); }
    void Store(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values) world.store().SetInt(key, value);
    }

    game_test::GameWorld world{"game/ui/shop"};
};

}  // namespace shop_test
