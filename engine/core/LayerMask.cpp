/*
 * Translates between layer names and indices through the current Runtime's settings, and combines
 * named layers into a bit mask.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    // With no runtime, "Default" is the one known name.
    if (!Runtime::HasCurrent()) return name == "Default" ? 0 : -1;
    return Runtime::Current().settings().LayerIndex(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32 || !Runtime::HasCurrent()) return {};
    return Runtime::Current().settings().layers[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogWarning("LayerMask: unknown layer \"" + std::string(n) + "\"");
            continue;
        }
        // Layers 0 and 5 give 1 | 32 = 33; a repeated name changes nothing.
        m.value |= 1u << layer;
    }
    return m;
}

}  // namespace engine
