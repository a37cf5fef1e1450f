#pragma once
// What a car-skin slot (ShopIndex) and a line-colour slot (LineIndex) of the
// shop share: the slot's number, its four images, and its ownership and
// selection flags kept in the store under keys named after the number.
//
// The flags are read and written through the store at every access; a slot
// caches nothing. Slot 0 is owned from the start (its ownership key is never
// read), and counts as selected until its selection key is first written,
// so a fresh store shows item 0 owned and selected without a single write.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class ShopIndexBase : public engine::Behaviour {
public:
    // Scene data.
    int index = 0;  // the slot's number, from 0; equals its position in the shop's list
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Image> BackGround;
    engine::Ref<engine::Image> highLight;
    engine::Ref<engine::Image> selected;

    bool Unlocked() const;
    void SetUnlocked(bool value) const;
    bool Selected() const;
    void SetSelected(bool value) const;

    // The store keys of this slot ("Car3", "SelectedLine0").
    std::string UnlockedKey() const;
    std::string SelectedKey() const;

protected:
    // The key prefixes of the slot kind ("Car" and "SelectedCar").
    ShopIndexBase(std::string_view unlockedPrefix, std::string_view selectedPrefix)
        : unlockedPrefix_(unlockedPrefix), selectedPrefix_(selectedPrefix) {}

private:
    std::string_view unlockedPrefix_;
    std::string_view selectedPrefix_;
};
