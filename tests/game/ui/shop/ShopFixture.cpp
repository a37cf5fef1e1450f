/*
 * Drives the shop scene for the tests and records what reaches its store. Clicks become injected
 * pointer events followed by one frame, with slot positions worked out from the fixture's grid.
 * The recorder opens a second connection to the store's file and leaves triggers there, so writes
 * are logged by the database itself, whichever connection makes them. It has to be created after
 * the setup writes a test wants left out.
 */
#include "tests/game/ui/shop/ShopFixture.h"

#include <sqlite3.h>

#include "engine/input/InputSystem.h"

namespace shop_test {

StoreWrites::StoreWrites(engine::PrefsStore& store) {
    if (sqlite3_open(store.Path().c_str(), &db_) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open the store file " << store.Path();
        return;
    }
    // Both triggers are needed, since a key may be written by an insert or by an update. They live
    // in the file's schema, so they also fire for the store's own connection. IF NOT EXISTS lets a
    // second recorder attach to the same file.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS test_writes(seq INTEGER PRIMARY KEY AUTOINCREMENT, entry TEXT);"
        "CREATE TRIGGER IF NOT EXISTS test_insert AFTER INSERT ON prefs BEGIN "
        "  INSERT INTO test_writes(entry) VALUES (NEW.key || '=' || NEW.value); END;"
        "CREATE TRIGGER IF NOT EXISTS test_update AFTER UPDATE ON prefs BEGIN "
        "  INSERT INTO test_writes(entry) VALUES (NEW.key || '=' || NEW.value); END;";
    char* error = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "cannot watch the store: " << (error ? error : "?");
        sqlite3_free(error);
    }
}

// sqlite3_close accepts null, and a handle from a failed open has to be closed too, so no check is
// needed.
StoreWrites::~StoreWrites() { sqlite3_close(db_); }

std::vector<std::string> StoreWrites::Take() {
    std::vector<std::string> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT entry FROM test_writes ORDER BY seq", -1, &statement, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(statement) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_exec(db_, "DELETE FROM test_writes", nullptr, nullptr, nullptr);
    return out;
}

void ShopScene::OpenShop() {
    ui().ShopPanel->SetActive(true);
    world.Seconds(shop().dur);
}

void ShopScene::Click(engine::Vector2 screen) {
    auto& input = world.runtime().GetSubsystem<engine::InputSystem>();
    input.Inject(engine::InputEvent::PointerDown(0, screen.x, screen.y));
    input.Inject(engine::InputEvent::PointerUp(0, screen.x, screen.y));
    world.Frames(1);
}

engine::Vector2 ShopScene::SlotCentre(Kind kind, int k) {
    // Three columns 300 apart, rows 250 apart going down. Line slot 5 is column 2, row 1: x = 540
    // + 300 = 840, y = 860 - 250 = 610.
    const float x = 540.0f + 300.0f * static_cast<float>(k % 3 - 1);
    const float top = kind == Kind::Cars ? 1460.0f : 860.0f;
    return {x, top - 250.0f * static_cast<float>(k / 3)};
}

ShopIndexBase& ShopScene::Slot(Kind kind, int k) {
    if (kind == Kind::Cars) return *shop().carList.at(static_cast<size_t>(k));
    return *shop().lineList.at(static_cast<size_t>(k));
}

std::vector<int> ShopScene::ActiveOf(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<int> out;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<int> ShopScene::Highlighted(Kind kind) {
    std::vector<int> out;
    for (int k = 0; k < 6; ++k)
        if (Lit(Slot(kind, k).highLight)) out.push_back(k);
    return out;
}

}  // namespace shop_test
