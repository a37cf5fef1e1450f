#pragma once
// One line-colour slot of the shop: its number, images and the store keys
// "Line"+index (owned) and "SelectedLine"+index (selected); see ShopIndexBase.

#include "src/ui/ShopIndexBase.h"

class LineIndex final : public ShopIndexBase {
public:
    LineIndex() : ShopIndexBase("Line", "SelectedLine") {}
};
