/*
 * Registers the car-skin slot, taking its fields from ShopIndexBase's registration.
 */
#include "src/ui/ShopIndex.h"

#include "engine/core/TypeBuilder.h"

LD_COMPONENT(ShopIndex) { t.Base<ShopIndexBase>(); }
