/*
 * Registers the abstract collider builder under its scene name, without fields.
 */
#include "src/meshkit/collider/ColliderCreator.h"

#include "engine/core/TypeBuilder.h"

LD_COMPONENT_NAMED(Voxquill::ColliderCreator, "Voxquill.ColliderCreator") {}
