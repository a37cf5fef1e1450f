#include "src/meshkit/renderers/VoxelData.h"

#include <utility>

namespace Voxquill {

VoxelData::VoxelData(ByteGrid data) : _data(std::move(data)) {
    offsets = {DataCoordinate(0, 0, 1), DataCoordinate(1, 0, 0), DataCoordinate(0, 0, -1),
               DataCoordinate(-1, 0, 0), DataCoordinate(0, 1, 0), DataCoordinate(0, -1, 0)};
}

uint8_t VoxelData::GetNeighbor(int x, int z, Direction dir) const {
    const DataCoordinate o = offsets[static_cast<size_t>(dir)];
    if (o.y != 0) return 0;
    const int nx = x + o.x, nz = z + o.z;
    if (nx < 0 || nx >= Width() || nz < 0 || nz >= Depth()) return 0;
    return GetCell(nx, nz);
}

}  // namespace Voxquill
