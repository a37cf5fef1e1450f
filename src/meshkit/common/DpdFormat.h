#pragma once
// The mesh data file: one [MS-NRBF] stream whose root object is a
// rectangular byte[,] — the painted-cell grid [H rows, W pixels per row].
// The record sequence, little-endian:
//
//   0  header record (0), root id 1, header id -1, version 1.0
//   17 BinaryArray (7), object id 1, rectangular (2), rank 2, H, W,
//      primitive (0) Byte (2)
//   37 the H·W cells row by row, bottom row first
//   37+H·W  message end (11)
//
// so a file is H·W + 38 bytes. Decoding accepts exactly this sequence and
// checks every record and length before allocating anything; anything else
// is a DpdError naming the file and what was wrong. Writing goes to a
// temporary file in the same folder that is renamed over the old one, so a
// failed save never leaves a half-written file where a good one was.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/meshkit/common/ByteGrid.h"

namespace Voxquill {

class DpdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DpdFormat {
public:
    static constexpr size_t kHeaderSize = 37;
    static std::vector<uint8_t> Encode(const ByteGrid& grid);
    // `name` is used in error messages.
    static ByteGrid Decode(const uint8_t* bytes, size_t size, const std::string& name);

    static void Write(const std::filesystem::path& file, const ByteGrid& grid);
    static ByteGrid Read(const std::filesystem::path& file);
};

}  // namespace Voxquill
