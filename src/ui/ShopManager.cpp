/*
 * Runs both halves of the shop, car skins and line colours, through shared private methods that
 * take a Kind. ShelfOf and Slots turn the Kind into that half's prices, store entries and slot
 * list. A purchase goes from Purchase through a draw to UnlockSequence, and SlotButton then takes
 * the coins and marks the slot owned and selected. Setup repaints the slots from the store, while
 * Update keeps the offers current. Awake has to claim instance first, since OnEnable, Start and
 * Update do nothing without it.
 */
#include "src/ui/ShopManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/SceneRefs.h"
#include "src/game/Singleton.h"
#include "src/ui/CoinPanelActivateTween.h"
#include "src/ui/LineIndex.h"
#include "src/ui/ShopIndex.h"
#include "src/ui/UIManager.h"

LD_COMPONENT(ShopManager) {
    t.Field("carList", &ShopManager::carList);
    t.Field("lineList", &ShopManager::lineList);
    t.Field("carPrices", &ShopManager::carPrices);
    t.Field("linePrices", &ShopManager::linePrices);
    t.Field("rndCostPrice", &ShopManager::rndCostPrice);
    t.Field("rndCostLinePrice", &ShopManager::rndCostLinePrice);
    t.Field("RndCarUnlockButton", &ShopManager::RndCarUnlockButton);
    t.Field("RndLineUnlockButton", &ShopManager::RndLineUnlockButton);
    t.Field("carPrice", &ShopManager::carPrice);
    t.Field("LinePrice", &ShopManager::LinePrice);
    t.Field("StartPoint", &ShopManager::StartPoint);
    t.Field("EndPoint", &ShopManager::EndPoint);
    t.Field("dur", &ShopManager::dur);
    t.Field("tweening", &ShopManager::tweening);
    t.Field("rndN", &ShopManager::rndN);
    t.Field("rndNL", &ShopManager::rndNL);
    t.Method("PurchaseRndCar", &ShopManager::PurchaseRndCar);
    t.Method("PurchaseRndLine", &ShopManager::PurchaseRndLine);
    t.Method("ShopItemButton", &ShopManager::ShopItemButton);
    t.Method("ShoplineItemButton", &ShopManager::ShoplineItemButton);
    t.Method("SetupShop", &ShopManager::SetupShop);
    t.Method("SetupShopLines", &ShopManager::SetupShopLines);
    t.Method("RevtoStart", &ShopManager::RevtoStart);
    t.Method("UnlockRandom", &ShopManager::UnlockRandom);
    t.Method("UnlockRandomLine", &ShopManager::UnlockRandomLine);
    t.Method("GetRandom", &ShopManager::GetRandom);
    t.Method("GetRandomLine", &ShopManager::GetRandomLine);
    t.Method("DeactivateAllHL", &ShopManager::DeactivateAllHL);
    t.Method("DeactivateAllLHL", &ShopManager::DeactivateAllLHL);
}

thread_local engine::Ref<ShopManager> ShopManager::instance;

// What tells the car half of the shop from the line half.
struct ShopManager::Shelf {
    // Doubles as the index into prices: with 3 items owned, the next one costs prices[3].
    const StoredInt& owned;
    const std::vector<int>& prices;
    // This and chosen refer to the manager's own fields, so writing them changes rndCostPrice and
    // rndN, or the line pair.
    int& price;
    int& chosen;
    const engine::Ref<engine::GameObject>& offerButton;
    const engine::Ref<engine::Text>& priceLabel;
    const StoredInt& selection;   // GameManager's SelectedCar or SelectedLine
    void (GameManager::*show)();  // shows the selection: UpdateCars or UpdateLines
    const char* items;            // "car skins", for the log
};

// The braces fill Shelf by position, so both lists must keep the order in which the struct
// declares its fields.
ShopManager::Shelf ShopManager::ShelfOf(Kind kind) {
    // clang-format off
    if (kind == Kind::Cars)
        return {CarsOwned, carPrices, rndCostPrice, rndN, RndCarUnlockButton, carPrice,
                GameManager::SelectedCar, &GameManager::UpdateCars, "car skins"};
    return {LinesOwned, linePrices, rndCostLinePrice, rndNL, RndLineUnlockButton, LinePrice,
            // clang-format on
            GameManager::SelectedLine, &GameManager::UpdateLines, "line colours"};
}

// Gaps are kept because positions matter: dropping a null at 2 would move slot 3 to position 2,
// and the wrong item would be unlocked.
std::vector<ShopIndexBase*> ShopManager::Slots(Kind kind) const {
    std::vector<ShopIndexBase*> out;
    if (kind == Kind::Cars)
        for (const auto& slot : carList) out.push_back(slot.get());
    else
        for (const auto& slot : lineList) out.push_back(slot.get());
    return out;
}

namespace {

// Shows or hides an image's scene object.
void ShowImage(const SceneField<engine::Image>& image, bool shown) {
    if (engine::Image* i = Required(image)) i->gameObject().SetActive(shown);
}

void ShowNotEnough() {
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) SetActive(LD_FIELD(*ui, notEnoughPanel), true);
}

// Purchase raises the blocker and UnlockSequence lowers it; a path that does only the first leaves
// the shop blocked.
void ShowBlocker(bool shown) {
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) SetActive(LD_FIELD(*ui, shopBlockUI), shown);
}

}  // namespace

std::string ShopManager::TwoDigits(int value) {
    char digits[16];
    // Widened first because the magnitude of the smallest int, 2147483648, does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    // The sign is printed apart because a width of 2 would count it: -5 gives "-05" here, but "-5"
    // with a plain %02d.
    std::snprintf(digits, sizeof digits, "%s%02lld", value < 0 ? "-" : "", magnitude);
    return digits;
}

void ShopManager::Awake() { TakeInstance(instance, *this); }

void ShopManager::OnEnable() {
    if (instance.get() != this) return;
    // The slide starts from the current position, so without this jump a shop shown again at
    // EndPoint would have no way to travel.
    CoinPanelActivateTween::PlaceAt(transform(), LD_FIELD(*this, StartPoint));
    CoinPanelActivateTween::SlideTo(transform(), LD_FIELD(*this, EndPoint), dur, tweening, slide_);
}

void ShopManager::RevtoStart() {
    CoinPanelActivateTween::SlideTo(transform(), LD_FIELD(*this, StartPoint), dur, tweening, slide_);
}

void ShopManager::Start() {
    if (instance.get() != this) return;
    // Setup does not touch the highlights, so marks left enabled in the scene are cleared here.
    DeactivateAllHL();
    DeactivateAllLHL();
    SetupShop();
    SetupShopLines();
}

void ShopManager::Update() {
    if (instance.get() != this) return;
    RefreshOffer(Kind::Cars);
    RefreshOffer(Kind::Lines);
}

void ShopManager::RefreshOffer(Kind kind) {
    const Shelf shelf = ShelfOf(kind);
    // The store is read once, so the checks below all work on the same count.
    const int owned = shelf.owned;
    if (owned >= static_cast<int>(Slots(kind).size())) {
        if (engine::GameObject* button = shelf.offerButton.get()) button->SetActive(false);
        if (engine::Text* label = shelf.priceLabel.get()) label->gameObject().SetActive(false);
    }
    engine::Text* label = shelf.priceLabel.get();
    // Also the exit after the sold-out branch above. With the label hidden or missing, the price
    // field keeps its last value.
    if (!label || !label->gameObject().activeSelf()) return;
    if (owned < 0 || owned >= static_cast<int>(shelf.prices.size())) {
        // A price table shorter than the shop, or a damaged count: the offer
        // keeps its last price; said once per count, not every frame.
        int& reported = reportedPrice_[kind == Kind::Cars ? 0 : 1];
        if (reported != owned)
            engine::Debug::LogError("ShopManager: no price for the next of the " + std::string(shelf.items) + " with " +
                                        std::to_string(owned) + " owned",
                                    this);
        reported = owned;
        return;
    }
    shelf.price = shelf.prices[static_cast<size_t>(owned)];
    label->text = TwoDigits(shelf.price);
}

void ShopManager::SetupShop() { Setup(Kind::Cars); }
void ShopManager::SetupShopLines() { Setup(Kind::Lines); }

// Works from the stored flags alone, so SlotButton can call it again after changing them. A slot
// without a Button still gets its images.
void ShopManager::Setup(Kind kind) {
    const Shelf shelf = ShelfOf(kind);
    for (ShopIndexBase* slot : Slots(kind)) {
        if (!slot) continue;
        engine::Button* button = slot->GetComponent<engine::Button>();
        if (!slot->Unlocked()) {
            if (button) button->interactable = false;
            ShowImage(LD_FIELD(*slot, BackGround), false);
            ShowImage(LD_FIELD(*slot, lockImage), true);
            ShowImage(LD_FIELD(*slot, selected), false);
            continue;
        }
        ShowImage(LD_FIELD(*slot, lockImage), false);
        ShowImage(LD_FIELD(*slot, BackGround), true);
        if (button) button->interactable = true;
        // Reached by owned slots only, so a selection flag stored for a locked slot has no effect
        // here.
        if (slot->Selected()) {
            ShowImage(LD_FIELD(*slot, selected), true);
            if (GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance))) (game->*shelf.show)();
        } else {
            ShowImage(LD_FIELD(*slot, selected), false);
        }
    }
}

void ShopManager::DeactivateAllHL() { ClearHighlights(Kind::Cars); }
void ShopManager::DeactivateAllLHL() { ClearHighlights(Kind::Lines); }

void ShopManager::ClearHighlights(Kind kind) {
    for (ShopIndexBase* slot : Slots(kind))
        if (slot)
            if (engine::Image* mark = Required(LD_FIELD(*slot, highLight))) mark->SetEnabled(false);
}

void ShopManager::ShopItemButton(int index) { SlotButton(Kind::Cars, index); }
void ShopManager::ShoplineItemButton(int index) { SlotButton(Kind::Lines, index); }

// Serves both a tap on a slot and the end of an unlock, and tells them apart by ownership: a
// locked slot is bought, an owned one is selected for free. The argument is a list position while
// the store keys use the slot's own index, so the two must match.
void ShopManager::SlotButton(Kind kind, int index) {
    const std::vector<ShopIndexBase*> slots = Slots(kind);
    const Shelf shelf = ShelfOf(kind);
    if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(index)]) {
        engine::Debug::LogError(
            "ShopManager: the " + std::string(shelf.items) + " have no slot at position " + std::to_string(index),
            this);
        return;
    }
    ShopIndexBase& slot = *slots[static_cast<size_t>(index)];
    // Clears the target as well once it is owned, so SetSelected(true) has to come after it. For
    // slot 0 the written 0 matters: with no stored key it would count as selected next to the new
    // choice.
    const auto deselectOwned = [&slots] {
        for (ShopIndexBase* other : slots)
            if (other && other->Unlocked()) {
                other->SetSelected(false);
                ShowImage(LD_FIELD(*other, selected), false);
            }
    };
    if (!slot.Unlocked()) {
        // The end of a random unlock, paid at the offer's price from before
        // the owned count went up (the refresh comes with the next frame).
        if (GameManager::Coins < shelf.price) {
            ShowNotEnough();
            return;
        }
        const int balance = engine::Mathf::SubtractSaturated(GameManager::Coins, shelf.price);
        GameManager::Coins = balance;
        if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance)))
            if (engine::Text* label = Required(LD_FIELD(*ui, coinPanelText))) label->text = std::to_string(balance);
        // Has to precede Setup, which would otherwise paint the slot as locked.
        slot.SetUnlocked(true);
        deselectOwned();
        slot.SetSelected(true);
        if (engine::Image* mark = Required(LD_FIELD(slot, selected))) mark->SetEnabled(true);
        shelf.selection = index;
        Setup(kind);
        return;
    }
    deselectOwned();
    slot.SetSelected(true);
    ShowImage(LD_FIELD(slot, selected), true);
    shelf.selection = index;
    engine::PlayerPrefs::SetInt(shelf.selection.key(), index);
    engine::Debug::Log(std::to_string(shelf.selection.Get()), this);
    Setup(kind);
}

void ShopManager::PurchaseRndCar() { Purchase(Kind::Cars); }
void ShopManager::PurchaseRndLine() { Purchase(Kind::Lines); }

// Both checks come before the blocker goes up: UnlockRandom and UnlockRandomLine return early when
// they fail, and nothing would then take it down.
void ShopManager::Purchase(Kind kind) {
    if (!Affordable(kind) || !AnyLocked(kind)) return;
    ShowBlocker(true);
    if (kind == Kind::Cars) UnlockRandom();
    else UnlockRandomLine();
}

bool ShopManager::Affordable(Kind kind) {
    // An exact balance is enough: 100 coins cover a price of 100.
    if (GameManager::Coins >= ShelfOf(kind).price) return true;
    ShowNotEnough();
    return false;
}

bool ShopManager::AnyLocked(Kind kind) {
    for (const ShopIndexBase* slot : Slots(kind))
        if (slot && !slot->Unlocked()) return true;
    // The hidden offer keeps this from happening while the owned count
    // matches the owned slots; a drifted count must not draw forever.
    engine::Debug::LogWarning(
        "ShopManager: every one of the " + std::string(ShelfOf(kind).items) + " is owned; no random unlock", this);
    return false;
}

// Draws once over the whole list; an owned slot or a gap hands over to GetRandom, which draws
// until a locked slot comes up. The checks are repeated because the method is also registered for
// calls from outside Purchase.
void ShopManager::UnlockRandom() {
    if (!Affordable(Kind::Cars) || !AnyLocked(Kind::Cars)) return;
    const std::vector<ShopIndexBase*> slots = Slots(Kind::Cars);
    // The result is used as an index, and AnyLocked has already shown that the list is not empty.
    rndN = engine::Random::Range(0, static_cast<int>(slots.size()));
    const ShopIndexBase* drawn = slots[static_cast<size_t>(rndN)];
    if (!drawn || drawn->Unlocked()) {
        GetRandom();
        return;
    }
    StartCoroutine(loopThruBallsRandom(rndN));
}

void ShopManager::UnlockRandomLine() {
    if (!Affordable(Kind::Lines) || !AnyLocked(Kind::Lines)) return;
    // The slot of the previous unlock is tried before any draw.
    const std::vector<ShopIndexBase*> slots = Slots(Kind::Lines);
    const bool inRange = rndNL >= 0 && rndNL < static_cast<int>(slots.size());
    const ShopIndexBase* current = inRange ? slots[static_cast<size_t>(rndNL)] : nullptr;
    // A finished unlock leaves rndNL on an owned slot, so the next purchase usually draws: once
    // slot 4 is unlocked, it finds 4 owned and goes on to GetRandomLine.
    if (!current || current->Unlocked()) {
        GetRandomLine();
        return;
    }
    StartCoroutine(loopThruLinesRandom(rndNL));
}

void ShopManager::GetRandom() { DrawAndUnlock(Kind::Cars); }
void ShopManager::GetRandomLine() { DrawAndUnlock(Kind::Lines); }

// Redrawing gives each locked slot the same chance; with 2 of 8 locked, a draw succeeds one time
// in four. The loop can end only because AnyLocked has found a locked slot first.
void ShopManager::DrawAndUnlock(Kind kind) {
    if (!Affordable(kind) || !AnyLocked(kind)) return;
    const std::vector<ShopIndexBase*> slots = Slots(kind);
    // Refers to rndN or rndNL itself, so it stays valid after the temporary Shelf is gone, and the
    // field keeps the draw.
    int& chosen = ShelfOf(kind).chosen;
    for (;;) {
        chosen = engine::Random::Range(0, static_cast<int>(slots.size()));
        const ShopIndexBase* drawn = slots[static_cast<size_t>(chosen)];
        if (drawn && !drawn->Unlocked()) break;
    }
    StartCoroutine(kind == Kind::Cars ? loopThruBallsRandom(chosen) : loopThruLinesRandom(chosen));
}

engine::Coroutine ShopManager::loopThruBallsRandom(int chosen) { return UnlockSequence(Kind::Cars, chosen); }
engine::Coroutine ShopManager::loopThruLinesRandom(int chosen) { return UnlockSequence(Kind::Lines, chosen); }
engine::Coroutine ShopManager::RND() { return HighlightLoop(Kind::Cars); }
engine::Coroutine ShopManager::RNDL() { return HighlightLoop(Kind::Lines); }

// Holds the slot number by value through the wait, so a later change of rndN or rndNL cannot
// redirect the unlock.
engine::Coroutine ShopManager::UnlockSequence(Kind kind, int chosen) {
    StartCoroutine(kind == Kind::Cars ? RND() : RNDL());
    co_await engine::WaitForSeconds{kUnlockDuration};
    ShowBlocker(false);
    // The StoredInt is a static member, so this reference outlives the temporary Shelf.
    const StoredInt& owned = ShelfOf(kind).owned;
    owned.Add(1);
    // Ends the highlight loop; this sequence runs on to its end.
    StopAllCoroutines();
    // Comes after the loop is stopped, since another hop would light a mark again.
    ClearHighlights(kind);
    // The slot is still locked at this point, which sends SlotButton down its buying branch.
    SlotButton(kind, chosen);
}

// Has no end of its own and hops until UnlockSequence stops it: 2 s at 0.2 s a step is about ten
// hops.
engine::Coroutine ShopManager::HighlightLoop(Kind kind) {
    for (;;) {
        ClearHighlights(kind);
        const std::vector<ShopIndexBase*> slots = Slots(kind);
        bool anyLocked = false;
        for (const ShopIndexBase* slot : slots) anyLocked = anyLocked || (slot && !slot->Unlocked());
        // Decoration only: any locked slot, not necessarily the chosen one.
        while (anyLocked) {
            const ShopIndexBase* drawn =
                slots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(slots.size())))];
            // Draws again without waiting; anyLocked guarantees there is a slot to find.
            if (!drawn || drawn->Unlocked()) continue;
            if (engine::Image* mark = drawn->highLight.get()) mark->SetEnabled(true);
            break;
        }
        co_await engine::WaitForSeconds{kHighlightStep};
    }
}
