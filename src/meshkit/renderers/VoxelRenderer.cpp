/*
 * Registers the abstract builder type that CubeVoxelRenderer names as its base.
 */
#include "src/meshkit/renderers/VoxelRenderer.h"

#include "engine/core/TypeBuilder.h"

LD_COMPONENT_NAMED(Voxquill::VoxelRenderer, "Voxquill.VoxelRenderer") {}
