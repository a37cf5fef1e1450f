/*
 * Gathers the kit's type definitions into one function and runs it after the render library's
 * registration.
 */
#include "src/wirekit/WirekitTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderTypes.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireConnectorGroup.h"
#include "src/wirekit/WireType.h"
#include "src/wirekit/demo/WireStreetDemo.h"

LD_DEFINE_TYPES(DefineWirekitTypes, Tethrix::WireType::GeometryType, Tethrix::WireType, Tethrix::Wire,
                Tethrix::WireConnector, Tethrix::WireConnectorGroup, Tethrix::WireStreetDemo);

namespace Tethrix {

void RegisterWirekitTypes(engine::TypeRegistry& registry) {
    // Wire types hold a material and a line texture mode, so the render types are registered
    // before them.
    engine::RegisterRenderTypes(registry);
    DefineWirekitTypes(registry);
}

}  // namespace Tethrix
