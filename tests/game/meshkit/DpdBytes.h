#pragma once
// The bytes of a mesh data file laid out field by field from the format's
// table, independently of the writer, so tests compare the writer against
// the table and not against itself.

#include <cstdint>
#include <vector>

namespace meshkit_test {

inline std::vector<uint8_t> Int32Bytes(int32_t v) {
    std::vector<uint8_t> b;
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    return b;
}

inline std::vector<uint8_t> ExpectedDpd(int32_t h, int32_t w, const std::vector<uint8_t>& cells) {
    std::vector<uint8_t> b;
    auto i32 = [&](int32_t v) {
        const auto x = Int32Bytes(v);
        b.insert(b.end(), x.begin(), x.end());
    };
    b.push_back(0);  // serialization header
    i32(1);          // root id
    i32(-1);         // header id
    i32(1);          // major version
    i32(0);          // minor version
    b.push_back(7);  // BinaryArray
    i32(1);          // object id
    b.push_back(2);  // rectangular
    i32(2);          // rank
    i32(h);
    i32(w);
    b.push_back(0);  // primitive
    b.push_back(2);  // Byte
    b.insert(b.end(), cells.begin(), cells.end());
    b.push_back(11);  // message end
    return b;
}

}  // namespace meshkit_test
