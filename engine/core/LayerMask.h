#pragma once
// Layers (32, named in project data) and bit masks of them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    static LayerMask Nothing() { return {0}; }
    // Index of a named layer, -1 when the project has no such layer.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are ignored with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    friend bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
