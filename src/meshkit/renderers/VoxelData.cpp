#include "src/meshkit/renderers/VoxelData.h"

#include <utility>

namespace Voxquill {

VoxelData::VoxelData(ByteGrid data) : _data(std::move(data)) {
    // The entries follow Direction's numbering, because GetNeighbor indexes this table with the
    // direction's value; reorder both together.
    offsets = {DataCoordinate(0, 0, 1), DataCoordinate(1, 0, 0), DataCoordinate(0, 0, -1),
               DataCoordinate(-1, 0, 0), DataCoordinate(0, 1, 0), DataCoordinate(0, -1, 0)};
}

}  // namespace Voxquill
