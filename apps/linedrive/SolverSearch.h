#pragma once
// The solver's search over strokes (LineSampler), round by round: the first
// round is all fresh strokes from the sampler's proposal; each later one
// mixes fresh strokes with nudges of the best near-misses so far, ranked by
// how far the car got towards the finish. Nudges come at every scale, from
// a slight shift of one number to a new shape of the same kind, so a
// near-miss is refined as closely as it needs.
//
// A round depends only on the seed and the scores of the rounds before it,
// never on how its attempts were played or how long they took: the search,
// and the line it finds, are the same for a seed on any machine.

#include <cstdint>
#include <vector>

#include "apps/linedrive/LineSampler.h"

namespace linedrive {

class SolverSearch {
public:
    explicit SolverSearch(uint64_t seed) : seed_(seed) {}

    // The strokes of the next round, to be scored before the round after.
    std::vector<LineSampler::Stroke> NextRound();
    // How far the car got (0..1) with each stroke of the round just given,
    // in its order; negative for an attempt that could not be played.
    void Scored(const std::vector<float>& progress);

    // The best near-misses so far, best first.
    struct Kept {
        LineSampler::Stroke stroke;
        float progress = 0;
    };
    const std::vector<Kept>& kept() const { return kept_; }

private:
    std::mt19937_64 NextGenerator();

    uint64_t seed_;
    uint64_t drawn_ = 0;  // generators handed out so far
    std::vector<LineSampler::Stroke> round_;
    std::vector<Kept> kept_;
};

}  // namespace linedrive
