#include "apps/linedrive/AttemptPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "apps/linedrive/AppTypes.h"
#include "apps/linedrive/SharedAssets.h"
#include "engine/core/Debug.h"

namespace linedrive {

AttemptPool::AttemptPool(int workers) : workers_(workers > 0 ? workers : CoresAvailable()) {}

int AttemptPool::CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<AttemptOutcome> AttemptPool::Run(const std::vector<AttemptSpec>& specs,
                                             const std::function<void(int, int)>& done) const {
    RegisterAppTypes();  // before any worker: from here on the registry is only read
    ShareDecodedAssets();
    std::vector<AttemptOutcome> outcomes(specs.size());
    std::atomic<size_t> next{0};
    std::mutex reporting;
    int finished = 0;
    auto work = [&] {
        // The log of a worker is its own; attempts report through outcomes.
        engine::Debug::SetStderrEnabled(false);
        for (size_t i = next++; i < specs.size(); i = next++) {
            try {
                outcomes[i] = LevelAttempt(specs[i]).Run();
            } catch (const std::exception& e) {
                outcomes[i].report = outcomes[i].error = e.what();
            }
            if (done) {
                const std::lock_guard lock(reporting);
                done(++finished, static_cast<int>(specs.size()));
            }
        }
    };
    const int threads = std::min<int>(workers_, static_cast<int>(specs.size()));
    if (threads <= 1) {
        std::thread(work).join();  // on a thread of its own all the same: the caller's state stays untouched
        return outcomes;
    }
    std::vector<std::jthread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work);
    pool.clear();  // joins
    return outcomes;
}

}  // namespace linedrive
