/*
 * Registers the user-interface types first and then the house-ad canvas, so that scene files can
 * name it.
 */
#include "sdk/mediation/MediationTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UITypes.h"
#include "sdk/mediation/HouseAdCanvas.h"

LD_DEFINE_TYPES(DefineMediationTypes, sdk::HouseAdCanvas);

namespace sdk {

void RegisterMediationTypes(engine::TypeRegistry& registry) {
    engine::RegisterUITypes(registry);
    DefineMediationTypes(registry);
}

}  // namespace sdk
