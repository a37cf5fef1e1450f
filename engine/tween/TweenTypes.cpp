/*
 * One macro list defines the tween enums and player, and registration adds them to the registry
 * after the core types.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

LD_DEFINE_TYPES(DefineTweenTypes, Ease, LoopType, TweenPlayer::Kind, TweenPlayer);

void RegisterTweenTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    DefineTweenTypes(registry);
}

}  // namespace engine
