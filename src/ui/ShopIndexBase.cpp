/*
 * Turns a slot's number into store keys and reads or writes its two flags there as 0 or 1.
 */
#include "src/ui/ShopIndexBase.h"

#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"

LD_COMPONENT(ShopIndexBase) {
    t.Field("index", &ShopIndexBase::index);
    t.Field("lockImage", &ShopIndexBase::lockImage);
    t.Field("BackGround", &ShopIndexBase::BackGround);
    t.Field("highLight", &ShopIndexBase::highLight);
    t.Field("selected", &ShopIndexBase::selected);
}

// Built on each call because index is scene data, filled in after the constructor has stored the
// prefixes.
std::string ShopIndexBase::UnlockedKey() const { return std::string(unlockedPrefix_) + std::to_string(index); }

std::string ShopIndexBase::SelectedKey() const { return std::string(selectedPrefix_) + std::to_string(index); }

bool ShopIndexBase::Unlocked() const { return index == 0 || engine::PlayerPrefs::GetInt(UnlockedKey(), 0) == 1; }

void ShopIndexBase::SetUnlocked(bool value) const { engine::PlayerPrefs::SetInt(UnlockedKey(), value ? 1 : 0); }

bool ShopIndexBase::Selected() const {
    const std::string key = SelectedKey();
    // HasKey tells "never written" from a stored 0: once slot 0 has been deselected, it no longer
    // counts as selected.
    if (index == 0 && !engine::PlayerPrefs::HasKey(key)) return true;
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

void ShopIndexBase::SetSelected(bool value) const { engine::PlayerPrefs::SetInt(SelectedKey(), value ? 1 : 0); }
