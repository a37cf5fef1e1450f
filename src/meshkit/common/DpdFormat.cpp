/*
 * Turns a cell grid into the byte stream and back, and moves that stream to and from disk. Encode
 * and Decode work purely in memory and must agree record for record; Write and Read wrap them with
 * file handling. Decode pulls every value through a Reader that tracks its position and throws on
 * the first mismatch, so a grid is returned only after the whole input has been accepted.
 */
#include "src/meshkit/common/DpdFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <unistd.h>

namespace Voxquill {

namespace {

constexpr uint8_t kSerializationHeader = 0, kBinaryArray = 7, kMessageEnd = 11;
constexpr uint8_t kRectangular = 2, kPrimitive = 0, kByte = 2;

void PutInt(std::vector<uint8_t>& out, int32_t v) {
    // Shifting the unsigned copy gives the same bytes for negative values: -1 is written as four
    // 0xFF bytes.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

class Reader {
public:
    Reader(const uint8_t* b, size_t n, const std::string& name) : b_(b), n_(n), name_(name) {}
    [[noreturn]] void Fail(const std::string& what) const {
        throw DpdError(name_ + ": " + what + " (at byte " + std::to_string(at_) + ")");
    }
    uint8_t Byte(const char* field) {
        if (at_ + 1 > n_) Fail(std::string("file ends before ") + field);
        return b_[at_++];
    }
    int32_t Int(const char* field) {
        // The length is tested before any byte is read, so a file cut inside an integer fails here
        // without reading past the buffer.
        if (at_ + 4 > n_) Fail(std::string("file ends before ") + field);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b_[at_ + i]) << (8 * i);
        at_ += 4;
        return static_cast<int32_t>(u);
    }
    void Expect(uint8_t want, const char* field) {
        const size_t where = at_;
        const uint8_t got = Byte(field);
        if (got != want) {
            // Steps back to the start of the field, so the reported position is that of the wrong
            // value and not of the byte after it.
            at_ = where;
            Fail(std::string(field) + " is " + std::to_string(got) + ", expected " + std::to_string(want));
        }
    }
    void ExpectInt(int32_t want, const char* field) {
        const size_t where = at_;
        const int32_t got = Int(field);
        if (got != want) {
            at_ = where;
            Fail(std::string(field) + " is " + std::to_string(got) + ", expected " + std::to_string(want));
        }
    }
    size_t at() const { return at_; }
    size_t left() const { return n_ - at_; }
    const uint8_t* here() const { return b_ + at_; }
    // Does no bounds check of its own; the caller must have compared k with left() first.
    void Skip(size_t k) { at_ += k; }

private:
    const uint8_t* b_;
    size_t n_;
    size_t at_ = 0;
    // Held by reference, so the string must outlive the reader; Decode's own parameter does.
    const std::string& name_;
};

}  // namespace

std::vector<uint8_t> DpdFormat::Encode(const ByteGrid& grid) {
    std::vector<uint8_t> out;
    // The extra byte is the closing message end record, so the appends below need no reallocation.
    out.reserve(kHeaderSize + grid.cells.size() + 1);
    out.push_back(kSerializationHeader);
    PutInt(out, 1);   // root id
    PutInt(out, -1);  // header id
    PutInt(out, 1);   // major version
    PutInt(out, 0);   // minor version
    out.push_back(kBinaryArray);
    PutInt(out, 1);  // object id
    out.push_back(kRectangular);
    PutInt(out, 2);  // rank
    // The lengths are written as they stand, so cells must hold exactly rows * columns bytes or
    // Decode will refuse the result.
    PutInt(out, grid.rows);
    PutInt(out, grid.columns);
    out.push_back(kPrimitive);
    out.push_back(kByte);
    out.insert(out.end(), grid.cells.begin(), grid.cells.end());
    out.push_back(kMessageEnd);
    return out;
}

ByteGrid DpdFormat::Decode(const uint8_t* bytes, size_t size, const std::string& name) {
    Reader r(bytes, size, name);
    r.Expect(kSerializationHeader, "the first record type");
    r.ExpectInt(1, "the root id");
    r.ExpectInt(-1, "the header id");
    r.ExpectInt(1, "the major version");
    r.ExpectInt(0, "the minor version");
    r.Expect(kBinaryArray, "the record type of the root object (a BinaryArray)");
    r.ExpectInt(1, "the array's object id (the root id)");
    r.Expect(kRectangular, "the array kind (rectangular)");
    r.ExpectInt(2, "the array rank");
    const int32_t h = r.Int("the length of dimension 0");
    const int32_t w = r.Int("the length of dimension 1");
    // Must come before the casts below, which would turn a negative length into a huge unsigned
    // one.
    if (h < 0 || w < 0)
        throw DpdError(name + ": negative array length " + std::to_string(h) + " x " + std::to_string(w));
    r.Expect(kPrimitive, "the element type kind (primitive)");
    r.Expect(kByte, "the primitive element type (Byte)");
    // Multiplied in 64 bits because two valid lengths can overflow 32: 70000 x 70000 is
    // 4,900,000,000. Even the two largest int32 values fit.
    const uint64_t count = static_cast<uint64_t>(h) * static_cast<uint64_t>(w);
    // Bounds both the allocation and the copy by the real input size: a 3 x 4 grid needs 12 bytes
    // left. A zero length gives a count of 0 and passes.
    if (count > r.left())
        throw DpdError(name + ": the array claims " + std::to_string(h) + " x " + std::to_string(w) + " = " +
                       std::to_string(count) + " bytes, but only " + std::to_string(r.left()) + " follow");
    ByteGrid grid;
    grid.rows = h;
    grid.columns = w;
    grid.cells.assign(r.here(), r.here() + count);
    r.Skip(static_cast<size_t>(count));
    r.Expect(kMessageEnd, "the record after the elements (message end)");
    // Trailing bytes are an error too, so an accepted input encodes back to the same bytes.
    if (r.left() != 0) r.Fail(std::to_string(r.left()) + " bytes follow the message end");
    return grid;
}

void DpdFormat::Write(const std::filesystem::path& file, const ByteGrid& grid) {
    const std::vector<uint8_t> bytes = Encode(grid);
    std::filesystem::path temp = file;
    // The process id keeps two processes saving the same file from sharing a temporary one.
    // Staying beside the target keeps the rename within one folder.
    temp += ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) throw DpdError(file.string() + ": cannot write: " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int flushed = std::fflush(f);
    // The bytes are pushed to the disk before the rename, so that the final name does not come to
    // stand for content that was never stored.
    const bool synced = written && flushed == 0 && ::fsync(fileno(f)) == 0;
    // Copied before fclose, which may change errno.
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !synced || !closed) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw DpdError(file.string() + ": cannot write: " + std::strerror(err ? err : EIO));
    }
    std::error_code ec;
    // Replaces an existing file in one step; if it fails, the old file is still in place and only
    // the temporary one is removed.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw DpdError(file.string() + ": cannot replace the file: " + ec.message());
    }
}

ByteGrid DpdFormat::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DpdError(file.string() + ": cannot open the file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DpdError(file.string() + ": cannot read the file");
    return Decode(bytes.data(), bytes.size(), file.string());
}

}  // namespace Voxquill
