#pragma once
// An attempt's outcome as a worker process sends it back to AttemptPool:
// the index of its spec and every field of the outcome, the line as drawn
// included, as bytes on a pipe. A frame is the payload's length (4 bytes)
// then the payload; both ends are the same build on the same machine, so
// numbers go as their bytes and come back exactly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "apps/linedrive/LevelAttempt.h"

namespace linedrive {

class AttemptRecord {
public:
    size_t index = 0;  // of the attempt played, in the order asked for
    AttemptOutcome outcome;

    // The whole frame, length first.
    std::string Encode() const;
    // Throws std::runtime_error saying what is wrong with the payload: short,
    // too long, not a record, a flag that is neither 0 nor 1.
    static AttemptRecord Decode(std::string_view payload);
    // Takes the first whole frame's payload off the front of `stream`;
    // nothing while the frame is still incomplete. Throws std::runtime_error
    // when the length cannot be a record's.
    static std::optional<std::string> TakeFrame(std::string& stream);
};

}  // namespace linedrive
