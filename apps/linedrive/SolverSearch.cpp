#include "apps/linedrive/SolverSearch.h"

#include <algorithm>
#include <cmath>

namespace linedrive {

namespace {

// Fresh strokes of the first round, when nothing is known yet.
constexpr int kFirstRound = 16;
// Later rounds: fresh strokes, and nudges of the kept near-misses.
constexpr int kFresh = 8;
constexpr int kNudges = 16;
constexpr size_t kKeep = 6;
// Nudges move a stroke's numbers by this much at most, drawn evenly on a
// log scale between the two.
constexpr float kFinest = 0.01f;
constexpr float kCoarsest = 0.3f;

}  // namespace

std::mt19937_64 SolverSearch::NextGenerator() { return LineSampler::Generator(seed_, drawn_++); }

std::vector<LineSampler::Stroke> SolverSearch::NextRound() {
    round_.clear();
    const int fresh = kept_.empty() ? kFirstRound : kFresh;
    for (int i = 0; i < fresh; ++i) {
        auto rng = NextGenerator();
        round_.push_back(LineSampler::Search(rng));
    }
    for (int i = 0; !kept_.empty() && i < kNudges; ++i) {
        auto rng = NextGenerator();
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // The better a near-miss, the more of the nudges it gets.
        const float pick = unit(rng);
        const auto& from = kept_[static_cast<size_t>(pick * pick * static_cast<float>(kept_.size()))].stroke;
        const float scale = kFinest * std::pow(kCoarsest / kFinest, unit(rng));
        if (unit(rng) < 0.5f) {
            round_.push_back(LineSampler::Nudge(from, rng, scale));
        } else {
            // One number alone, further: a length, a height, a lift.
            LineSampler::Stroke one = from;
            auto& u = one.u[static_cast<size_t>(unit(rng) * static_cast<float>(one.u.size())) % one.u.size()];
            u = std::clamp(u + (unit(rng) * 2 - 1) * scale * 2, 0.0f, 1.0f);
            round_.push_back(one);
        }
    }
    return round_;
}

void SolverSearch::Scored(const std::vector<float>& progress) {
    // The round's strokes go before the kept ones, so that on a tie the
    // newer stroke stays: the search drifts along a plateau of equal
    // near-misses instead of nudging the same few again and again.
    std::vector<Kept> all;
    for (size_t i = 0; i < round_.size() && i < progress.size(); ++i)
        if (progress[i] >= 0) all.push_back({round_[i], progress[i]});
    all.insert(all.end(), kept_.begin(), kept_.end());
    std::stable_sort(all.begin(), all.end(), [](const Kept& a, const Kept& b) { return a.progress > b.progress; });
    kept_.clear();
    for (const Kept& k : all) {
        if (kept_.size() == kKeep) break;
        const bool copy = std::any_of(kept_.begin(), kept_.end(), [&](const Kept& o) {
            return o.stroke.kind == k.stroke.kind && o.stroke.u == k.stroke.u;
        });
        if (!copy) kept_.push_back(k);
    }
}

}  // namespace linedrive
