// Graph answers of the social SDK from arbitrary bytes: each is either passed
// on as the answer or turned into an error result, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/social/LocalSocial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const sdk::GraphResult result = sdk::LocalSocial::CheckAnswer(
        std::string(reinterpret_cast<const char*>(data), size), "/me/friends", "me_friends.json");
    if (result.error.empty() == result.rawResult.empty() && size > 0) __builtin_trap();
    return 0;
}
