/*
 * Registers the component's single mesh reference under two names, sharedMesh and mesh.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(MeshFilter) {
    t.Field("sharedMesh", &MeshFilter::sharedMesh);
    t.Field("mesh", &MeshFilter::sharedMesh);
}

}  // namespace engine
