#pragma once
// Which of the 32 layers collide with which, for the 2D and the 3D world
// alike: every pair collides unless told otherwise. Symmetric. Read from a
// project section's
//   "collisionMatrix": {"CantDrawOver": {"Background": false, "Decoy": false}}
// where each entry names one cell of the matrix (both orders at once); cells
// not named collide.

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings;

class CollisionMatrix {
public:
    CollisionMatrix() { masks_.fill(0xFFFFFFFFu); }

    bool Collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((masks_[static_cast<size_t>(a)] >> b) & 1u) != 0;
    }
    void Set(int a, int b, bool collide);
    // The layers that layer collides with.
    uint32_t MaskOf(int layer) const { return layer >= 0 && layer < 32 ? masks_[static_cast<size_t>(layer)] : 0; }

    // Reads a "collisionMatrix" object found at `where` (e.g.
    // "physics2d/collisionMatrix"); bad entries are skipped, each with a
    // message naming its place in the file.
    static CollisionMatrix FromJson(const nlohmann::json& matrix, const ProjectSettings& settings,
                                    const std::string& where, std::vector<std::string>& errors);

private:
    std::array<uint32_t, 32> masks_{};
};

}  // namespace engine
