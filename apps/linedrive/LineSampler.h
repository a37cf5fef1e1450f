#pragma once
// Random lines for a level, the raw material of `rate` and `solve`: a stroke
// is a kind and six numbers in 0..1 that place it over the level's drawable
// area, so one stroke means the same shape on any level and a near-miss can
// be nudged by changing its numbers. Everything is drawn from a generator
// the caller seeds, one per stroke, so a stroke depends only on the seed and
// its index.
//
// `Random` is the careless finger of the difficulty figure: segments, arcs,
// ramps, bridges and walls anywhere over the view. `Search` is the solver's
// proposal: most of its strokes lean on what is there, spans and humps laid
// on the tops of the surfaces below them and walls and ramps standing on
// them (LevelArea::surface), so a few hundred attempts cover the lines that
// matter on a level.

#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace linedrive {

// Where a line may go on a level, in world units.
struct LevelArea {
    engine::Vector2 spawn{0, 0};   // the car's body centre at the start
    engine::Vector2 finish{0, 0};  // the finish trigger's foot
    engine::Vector2 low{0, 0};     // the lower left of the part of the view a line is drawn in
    engine::Vector2 high{0, 0};    // its upper right
    // The top of the first solid thing below the area's upper edge, in
    // columns evenly across it (low.y where there is nothing); empty when
    // unknown, and then the ground is taken as level with the car's wheels.
    std::vector<float> surface;

    // The surface under x, and the highest surface over [x0, x1].
    float SurfaceAt(float x) const;
    float SurfaceTop(float x0, float x1) const;
    // Where over [x0, x1] the surface is at its highest: the first and the
    // last x of the columns there.
    std::pair<float, float> TopStretch(float x0, float x1) const;
};

class LineSampler {
public:
    enum class Kind {
        Segment,
        Arc,
        Ramp,
        Bridge,
        Wall,
        // Laid on the surfaces (the solver's only).
        Span,      // a straight line resting on the highest surface under it
        Hump,      // up from the surface, over the highest point between, and down again
        StepRamp,  // up from the surface, then on level
        Post,      // standing on the surface
        Rim,       // a straight line from the surface under one end to the surface under the other
        Count
    };

    struct Stroke {
        Kind kind = Kind::Segment;
        std::array<float, 6> u{};
    };

    // A generator for stroke `index` of a run seeded with `seed`.
    static std::mt19937_64 Generator(uint64_t seed, uint64_t index);

    static Stroke Random(std::mt19937_64& rng);
    // The solver's proposal: mostly strokes laid on the surfaces, some free.
    static Stroke Search(std::mt19937_64& rng);
    // The same kind with its numbers moved by up to `scale` (kept in 0..1).
    static Stroke Nudge(const Stroke& stroke, std::mt19937_64& rng, float scale);
    // The stroke's points in the area, in drawing order.
    static std::vector<engine::Vector2> Polyline(const Stroke& stroke, const LevelArea& area);
};

}  // namespace linedrive
