#pragma once
// The shop's controller: car skins and line colours bought through a random
// offer (a highlight hops over the locked slots for 2 s, then the slot drawn
// before the hopping becomes owned and selected), and owned items selected
// for free. Ownership, selection and the owned counts live in the store.
//
// Purchases write the store only when the 2 s unlock ends: first the owned
// count, then the coins, the slot's ownership and the selections. During the
// unlock UIManager's shopBlockUI takes all input, so no second one starts.
// The car and line halves differ only in their lists, keys and prices, and
// in how the unlock picks its slot (the car draw comes first; the line
// unlock first retries the slot of its previous unlock, rndNL).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "src/game/StoredInt.h"

namespace engine {
class Text;
}
class LineIndex;
class ShopIndex;
class ShopIndexBase;

class ShopManager : public engine::Behaviour {
public:
    static constexpr float kUnlockDuration = 2.0f;  // the highlight hops this long
    static constexpr float kHighlightStep = 0.2f;   // one hop

    static thread_local engine::Ref<ShopManager> instance;

    static constexpr StoredInt CarsOwned{"CarsOwned", 1};
    static constexpr StoredInt LinesOwned{"LinesOwned", 1};

    // Scene data (slot k of a list carries index k and is item k of
    // GameManager's CarsObjs, or of its lineColors and LineObjs).
    std::vector<engine::Ref<ShopIndex>> carList;
    std::vector<engine::Ref<LineIndex>> lineList;
    std::vector<int> carPrices;   // by the number of car skins owned
    std::vector<int> linePrices;  // by the number of line colours owned
    int rndCostPrice = 0;         // the car offer's price, refreshed every frame
    int rndCostLinePrice = 0;     // the line offer's price, refreshed every frame
    engine::Ref<engine::GameObject> RndCarUnlockButton;
    engine::Ref<engine::GameObject> RndLineUnlockButton;
    engine::Ref<engine::Text> carPrice;
    engine::Ref<engine::Text> LinePrice;
    engine::Ref<engine::GameObject> StartPoint;
    engine::Ref<engine::GameObject> EndPoint;
    float dur = 0.5f;
    engine::Ease tweening = engine::kDefaultEase;
    int rndN = 0;   // the car slot of the running unlock
    int rndNL = 0;  // the line slot of the running (or last) unlock

    // The offer buttons.
    void PurchaseRndCar();
    void PurchaseRndLine();
    // The slot buttons (with their list position) and the end of an unlock.
    void ShopItemButton(int index);
    void ShoplineItemButton(int index);
    void SetupShop();
    void SetupShopLines();
    // Bound in the scene: slides the shop back to StartPoint.
    void RevtoStart();
    void UnlockRandom();
    void UnlockRandomLine();
    void GetRandom();
    void GetRandomLine();
    void DeactivateAllHL();
    void DeactivateAllLHL();

    // "d2": at least two digits, zero-padded after the sign (7 -> "07").
    static std::string TwoDigits(int value);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    enum class Kind { Cars, Lines };
    struct Shelf;

    Shelf ShelfOf(Kind kind);
    // The slots in list order; null where the scene left a gap.
    std::vector<ShopIndexBase*> Slots(Kind kind) const;
    void RefreshOffer(Kind kind);
    void Setup(Kind kind);
    void ClearHighlights(Kind kind);
    void SlotButton(Kind kind, int index);
    void Purchase(Kind kind);
    // The offer's price is affordable; if not, notEnoughPanel shows.
    bool Affordable(Kind kind);
    // Some slot is still locked; if not, a warning says the unlock stops.
    bool AnyLocked(Kind kind);
    // Draws until a locked slot comes up, then starts its unlock.
    void DrawAndUnlock(Kind kind);
    engine::Coroutine UnlockSequence(Kind kind, int chosen);
    engine::Coroutine HighlightLoop(Kind kind);

    engine::Coroutine loopThruBallsRandom(int chosen);
    engine::Coroutine loopThruLinesRandom(int chosen);
    engine::Coroutine RND();
    engine::Coroutine RNDL();

    engine::Tween slide_;
    int reportedPrice_[2] = {-1, -1};  // the owned count last reported as having no price
};
