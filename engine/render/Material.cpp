/*
 * Registers the data fields of a material and makes run-time copies of it.
 */
#include "engine/render/Material.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_ASSET_TYPE(Material) {
    t.Field("color", &Material::color);
    t.Field("vertexColors", &Material::vertexColors);
    t.Field("lit", &Material::lit);
    t.Field("mainTexture", &Material::mainTexture);
    t.Field("wind", &Material::wind);
}

Material* Material::Clone() const {
    Material* copy = Runtime::Current().assets().Create<Material>(name + " (Instance)");
    // Fields are copied one by one, so a field added to Material must be added here too, or clones
    // will not carry it over.
    copy->color = color;
    copy->vertexColors = vertexColors;
    copy->lit = lit;
    copy->mainTexture = mainTexture;
    copy->wind = wind;
    return copy;
}

}  // namespace engine
