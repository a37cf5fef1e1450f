#pragma once
// One car-skin slot of the shop: its number, images and the store keys
// "Car"+index (owned) and "SelectedCar"+index (selected); see ShopIndexBase.

#include "src/ui/ShopIndexBase.h"

class ShopIndex final : public ShopIndexBase {
public:
    ShopIndex() : ShopIndexBase("Car", "SelectedCar") {}
};
