/*
 * Registers the line-colour slot, taking its fields from ShopIndexBase's registration.
 */
#include "src/ui/LineIndex.h"

#include "engine/core/TypeBuilder.h"

LD_COMPONENT(LineIndex) { t.Base<ShopIndexBase>(); }
