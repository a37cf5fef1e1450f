/*
 * Builds the ad screen out of user interface objects once, in Awake, and then copies the network's
 * view state onto them every frame. State flows one way: LateUpdate reads the HouseAdView and
 * switches, colours, labels and places the parts, while taps go to LocalAdMediation and come back
 * only as a changed view. Parts are hidden and shown rather than created again. Mirror wraps the
 * copying and asks for a new layout when a part was switched or the banner's rectangle changed.
 */
#include "sdk/mediation/HouseAdCanvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "sdk/mediation/LocalAdMediation.h"

namespace sdk {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xF4A261 gives 244/255, 162/255 and 97/255, about
// 0.96, 0.64 and 0.38.
Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// The size is added to the span between the anchors: with x anchors 0 and 1 and a width of -80, a
// child of the 900 wide card is 820 wide. With equal anchors it is the size itself.
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, size{0, 0}, position{0, 0};
};

GameObject* Child(GameObject& parent, const char* name, const Layout& l) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->sizeDelta = l.size;
    rt->anchoredPosition = l.position;
    return go;
}

engine::Image* Fill(GameObject& go, const Color& color, bool catchesTaps) {
    auto* image = go.AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

// Labels ignore taps, so a tap on the text reaches the button under it.
engine::Text* Label(GameObject& parent, const char* name, const Layout& l, int fontSize, const Color& color) {
    auto* text = Child(parent, name, l)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

// The image has to catch taps for the button to get them; the caption stretches over the whole
// target.
template <class F>
GameObject* TapTarget(GameObject& parent, const char* name, const Layout& l, const Color& color, const char* caption,
                      int fontSize, F onTap) {
    GameObject* go = Child(parent, name, l);
    Fill(*go, color, true);
    go->AddComponent<engine::Button>()->onClick.AddListener(std::move(onTap));
    Label(*go, "Caption", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, fontSize, Hex(0xFFFFFF))->text = caption;
    return go;
}

LocalAdMediation& Network() { return LocalAdMediation::Current(); }

}  // namespace

void HouseAdCanvas::Awake() {
    GameObject& root = gameObject();
    if (!GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = 1000;  // over every game canvas
    // Scaled by the screen's shorter side, as a phone's dp is: a landscape
    // or tablet screen gets a banner of a phone's size, not one blown up to
    // its width.
    root.AddComponent<engine::CanvasScaler>()->screenMatchMode = engine::ScreenMatchMode::Expand;

    // The banner first: a full-screen ad covers it.
    GameObject* banner = TapTarget(root, "Banner", {}, Hex(0xF4A261), "linedrive: more levels inside", 40,
                                   [] { Network().PressBanner(); });
    banner_ = banner;
    bannerRect_ = banner->GetComponent<engine::RectTransform>();

    const Layout fullScreen{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
    // The dimmed backdrop catches every tap, so the game does not get them.
    GameObject* overlay = Child(root, "Overlay", fullScreen);
    Fill(*overlay, Hex(0x000000, 0.85f), true);
    GameObject* card = Child(*overlay, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1300}, {0, 0}});
    card_ = Fill(*card, Hex(0x2A9D8F), true);
    card->AddComponent<engine::Button>()->onClick.AddListener([] { Network().PressAd(); });
    headline_ = Label(*card, "Headline", {{0, 1}, {1, 1}, {-80, 220}, {0, -220}}, 96, Hex(0xFFFFFF));
    body_ = Label(*card, "Body", {{0, 0.5f}, {1, 0.5f}, {-120, 300}, {0, 80}}, 52, Hex(0xE9F5F2));
    countdown_ = Label(*card, "Countdown", {{0, 0}, {1, 0}, {-80, 160}, {0, 220}}, 64, Hex(0xFFE8A3));
    offer_ = TapTarget(*card, "Offer", {{0.5f, 0}, {0.5f, 0}, {640, 150}, {0, 200}}, Hex(0xE76F51), "Complete an offer",
                       52, [] { Network().CompleteOffer(); });
    // Hung on the overlay, not the card, so it sits in the screen's corner.
    close_ = TapTarget(*overlay, "Close", {{1, 1}, {1, 1}, {130, 130}, {-100, -100}}, Hex(0x264653), "X", 64,
                       [] { Network().PressClose(); });
    overlay_ = overlay;
    // Has to come after the parts are stored, because it reads overlay_, offer_ and banner_; it
    // also hides whatever the view does not show yet.
    Mirror();
}

void HouseAdCanvas::LateUpdate() { Mirror(); }

// Parts switched on here have not been laid out since they were last hidden
// (layout runs before Update), so a change lays the canvas out again at once:
// the frame drawn next shows them in place.
void HouseAdCanvas::Mirror() {
    const bool wasShowing[] = {overlay_->activeSelf(), offer_->activeSelf(), banner_->activeSelf()};
    MirrorView();
    const bool showing[] = {overlay_->activeSelf(), offer_->activeSelf(), banner_->activeSelf()};
    // Compares each part's own switch before and after; a banner that stays on but changes size or
    // edge is caught by bannerMoved_ alone.
    if (!std::equal(std::begin(showing), std::end(showing), std::begin(wasShowing)) || bannerMoved_)
        engine::Runtime::Current().GetSubsystem<engine::UISystem>().Layout();
    bannerMoved_ = false;
}

void HouseAdCanvas::MirrorView() {
    const HouseAdView& view = Network().view();
    const auto& o = view.overlay;
    overlay_->SetActive(o.has_value());
    // Without an overlay the card's contents stay as they were, hidden with their parent.
    if (o) {
        const bool rewarded = o->kind == OverlayKind::RewardedVideo;
        const bool offerwall = o->kind == OverlayKind::Offerwall;
        headline_->text = rewarded ? "Rewarded video" : offerwall ? "Offerwall" : "linedrive";
        body_->text = rewarded    ? "Watch to the end for your reward"
                      : offerwall ? "Complete offers to earn credits"
                                  : "Draw one line. The car drives.";
        card_->color = rewarded ? Hex(0x457B9D) : offerwall ? Hex(0x6D597A) : Hex(0x2A9D8F);
        // Rounded up: 4.2 seconds left reads 5, and the last part of a second reads 1, not 0.
        if (rewarded)
            countdown_->text = o->completed ? "Reward earned"
                                            : "Reward in " + std::to_string(static_cast<int>(std::ceil(o->TimeLeft())));
        else countdown_->text.clear();
        offer_->SetActive(offerwall);
    }

    const auto& b = view.banner;
    banner_->SetActive(b.has_value() && b->visible);
    // A hidden banner keeps its old rectangle and is placed when it shows again.
    if (!b || !b->visible) return;
    // Used for both anchors and the pivot, so the banner's outer edge lies on the screen's edge: 1
    // is the top, 0 the bottom.
    const float y = b->position == BannerPosition::Top ? 1.0f : 0.0f;
    engine::RectTransform& rt = *bannerRect_;
    const Vector2 anchorMin{b->fullWidth ? 0.0f : 0.5f, y};
    const Vector2 anchorMax{b->fullWidth ? 1.0f : 0.5f, y};
    // A 320 x 50 dp banner becomes 960 x 150 units; a full-width one adds 0 because its anchors
    // already span the screen.
    const Vector2 size{b->fullWidth ? 0.0f : b->widthDp * kUnitsPerDp, b->heightDp * kUnitsPerDp};
    // The pivot needs no check of its own, since it changes only with the anchors' y.
    if (rt.anchorMin == anchorMin && rt.anchorMax == anchorMax && rt.sizeDelta == size) return;
    rt.pivot = {0.5f, y};
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = size;
    rt.anchoredPosition = {0, 0};
    bannerMoved_ = true;
}

}  // namespace sdk

LD_COMPONENT_NAMED(sdk::HouseAdCanvas, "HouseAdCanvas") {}
