#pragma once
// The painted-cell grid with cell and neighbour lookups for the mesh and
// collider builders. x steps along the first grid index (rows), z along
// the second (pixels in a row), y leaves the grid. Cells outside the grid
// and every Up/Down neighbour count as empty; any non-zero byte is filled.

#include <array>
#include <cstdint>

#include "src/meshkit/common/ByteGrid.h"
#include "src/meshkit/renderers/Direction.h"

namespace Voxquill {

class VoxelData {
public:
    struct DataCoordinate {
        int32_t x = 0, y = 0, z = 0;
        DataCoordinate() = default;
        DataCoordinate(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    };

    explicit VoxelData(ByteGrid data);
    void SetData(ByteGrid data) { _data = std::move(data); }

    int Width() const { return _data.rows; }
    int Depth() const { return _data.columns; }
    // No bounds test: callers stay inside the grid.
    uint8_t GetCell(int x, int z) const { return _data.at(x, z); }
    uint8_t GetNeighbor(int x, int z, Direction dir) const {
        const DataCoordinate o = offsets[static_cast<size_t>(dir)];
        if (o.y != 0) return 0;
        const int nx = x + o.x, nz = z + o.z;
        if (nx < 0 || nx >= Width() || nz < 0 || nz >= Depth()) return 0;
        return GetCell(nx, nz);
    }

    const ByteGrid& data() const { return _data; }
    std::array<DataCoordinate, 6> offsets;

private:
    ByteGrid _data;
};

}  // namespace Voxquill
