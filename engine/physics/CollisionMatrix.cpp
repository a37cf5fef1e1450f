/*
 * Fills a symmetric table of 32 bit masks, one per layer, from layer names in JSON. FromJson
 * starts with everything colliding, resolves both names of an entry through the settings and
 * applies it with Set; a problem adds a message to `errors` and leaves that part at its default.
 */
#include "engine/physics/CollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/core/ProjectSettings.h"

namespace engine {

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both rows are written because Collides and MaskOf each read just one: Set(3, 5, false)
    // clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [collide](uint32_t& mask, int bit) {
        if (collide) mask |= 1u << bit;
        else mask &= ~(1u << bit);
    };
    set(masks_[static_cast<size_t>(a)], b);
    set(masks_[static_cast<size_t>(b)], a);
}

CollisionMatrix CollisionMatrix::FromJson(const nlohmann::json& matrix, const ProjectSettings& settings,
                                          const std::string& where, std::vector<std::string>& errors) {
    CollisionMatrix out;
    if (!matrix.is_object()) {
        errors.push_back(where + ": expected an object of layer name to {layer name: true or false}");
        return out;
    }
    for (auto row = matrix.begin(); row != matrix.end(); ++row) {
        const int a = settings.LayerIndex(row.key());
        if (a < 0) {
            errors.push_back(where + "/" + row.key() + ": unknown layer \"" + row.key() + "\"");
            continue;
        }
        if (!row->is_object()) {
            errors.push_back(where + "/" + row.key() + ": expected an object of layer name to true or false");
            continue;
        }
        for (auto cell = row->begin(); cell != row->end(); ++cell) {
            const std::string path = where + "/" + row.key() + "/" + cell.key();
            const int b = settings.LayerIndex(cell.key());
            if (b < 0) {
                errors.push_back(path + ": unknown layer \"" + cell.key() + "\"");
            } else if (!cell->is_boolean()) {
                errors.push_back(path + ": expected true or false");
            } else {
                // If both orders of a pair are given, the one visited last wins; nlohmann::json
                // visits keys in sorted order, not file order.
                out.Set(a, b, cell->get<bool>());
            }
        }
    }
    return out;
}

}  // namespace engine
