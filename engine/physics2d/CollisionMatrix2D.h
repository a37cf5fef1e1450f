#pragma once
// Which of the 32 layers collide with which: every pair collides unless the
// project says otherwise. Symmetric. Read from the project's "physics2d"
// section:
//   "collisionMatrix": {"CantDrawOver": {"Background": false, "Decoy": false}}
// Each entry names one cell of the matrix (both orders at once); cells not
// named collide.

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings;

class CollisionMatrix2D {
public:
    CollisionMatrix2D() { masks_.fill(0xFFFFFFFFu); }

    bool Collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((masks_[static_cast<size_t>(a)] >> b) & 1u) != 0;
    }
    void Set(int a, int b, bool collide);
    // The layers that layer collides with.
    uint32_t MaskOf(int layer) const { return layer >= 0 && layer < 32 ? masks_[static_cast<size_t>(layer)] : 0; }

    // Reads "collisionMatrix"; bad entries are skipped, each with a message
    // naming its place in the file.
    static CollisionMatrix2D FromJson(const nlohmann::json& matrix, const ProjectSettings& settings,
                                      std::vector<std::string>& errors);

private:
    std::array<uint32_t, 32> masks_{};
};

}  // namespace engine
