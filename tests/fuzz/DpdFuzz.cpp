// Mesh data files from arbitrary bytes: each is either refused with a
// DpdError or decoded into a grid that encodes back to exactly the same
// bytes (the reader accepts one record sequence only), never a crash and
// never an allocation the bytes do not pay for.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/meshkit/common/DpdFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Voxquill::ByteGrid grid = Voxquill::DpdFormat::Decode(data, size, "fuzz.dpd");
        const std::vector<uint8_t> again = Voxquill::DpdFormat::Encode(grid);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    } catch (const Voxquill::DpdError&) {}
    return 0;
}
