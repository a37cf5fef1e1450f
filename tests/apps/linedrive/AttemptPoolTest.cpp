// Level attempts of the real game run side by side on threads of one
// process: each gives what it gives alone, whatever runs beside it.

#include <gtest/gtest.h>

#include <vector>

#include "apps/linedrive/AttemptPool.h"

using linedrive::AttemptOutcome;
using linedrive::AttemptPool;
using linedrive::AttemptSpec;

TEST(AttemptPool, AttemptsOnTwoThreadsMatchTheSameAttemptsAlone) {
    AttemptSpec won;
    won.level = 0;
    AttemptSpec lost;
    lost.level = 1;
    lost.strategy = linedrive::Autoplay::Strategy::None;
    lost.seed = 7;

    const std::vector<AttemptOutcome> alone = AttemptPool(1).Run({won, lost});
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_TRUE(alone[0].finished && alone[0].won) << alone[0].report;
    EXPECT_EQ(alone[0].report.rfind("level 1: won after ", 0), 0u) << alone[0].report;
    EXPECT_TRUE(alone[1].finished && !alone[1].won) << alone[1].report;
    EXPECT_EQ(alone[1].report.rfind("level 2: lost after ", 0), 0u) << alone[1].report;

    // The same two at once, and each beside a copy of itself.
    EXPECT_EQ(AttemptPool(2).Run({won, lost}), alone);
    EXPECT_EQ(AttemptPool(2).Run({won, won}), (std::vector<AttemptOutcome>{alone[0], alone[0]}));
}

TEST(AttemptPool, WorkersTakingSeveralAttemptsInTurnCarryNothingFromOneToTheNext) {
    AttemptSpec hint;
    hint.level = 11;
    AttemptSpec random;  // its lines come from the seed, through the thread's random numbers
    random.level = 4;
    random.strategy = linedrive::Autoplay::Strategy::Random;
    random.seed = 3;
    AttemptSpec flat;
    flat.level = 7;
    flat.strategy = linedrive::Autoplay::Strategy::Flat;
    const std::vector<AttemptSpec> specs{random, hint, flat, random, hint};

    const std::vector<AttemptOutcome> alone = AttemptPool(1).Run(specs);
    ASSERT_EQ(alone.size(), specs.size());
    for (const AttemptOutcome& o : alone) EXPECT_TRUE(o.finished) << o.report;
    EXPECT_EQ(alone[3], alone[0]) << "the same spec later on the same worker";
    EXPECT_EQ(alone[4], alone[1]);
    EXPECT_EQ(AttemptPool(2).Run(specs), alone) << "two workers, each taking two or three in turn";
}

TEST(AttemptPool, AnAttemptThatCannotStartComesBackUnfinishedWithTheReason) {
    AttemptSpec broken;
    broken.assetsDir = "/nonexistent/linedrive-assets";
    const std::vector<AttemptOutcome> out = AttemptPool(2).Run({broken, broken});
    for (const AttemptOutcome& o : out) {
        EXPECT_FALSE(o.finished);
        EXPECT_FALSE(o.report.empty()) << "the error is the report";
    }
}
