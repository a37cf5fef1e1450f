#pragma once
// Saves one painted-cell grid to <persistent data>/<subfolder>/<name>.dpd
// and reads it back (the format is DpdFormat's). Names come from callers:
// a subfolder or file name that would leave the data folder (an empty
// name, a path separator in the file name, "..", an absolute path) is
// refused with a DpdError and nothing is written or read. Write and read
// failures are DpdErrors too, passed on to the caller.

#include <optional>
#include <string>
#include <utility>

#include <filesystem>

#include "src/meshkit/common/ByteGrid.h"

namespace Voxquill {

class MeshDataSaveController {
public:
    static constexpr const char* _fileExtension = ".dpd";

    // (folder, file path).
    static std::pair<std::filesystem::path, std::filesystem::path> GetPath(const std::string& subfolderName,
                                                                           const std::string& fileName);
    // A null grid logs "Saved data is null" and writes nothing.
    static void SaveData(const ByteGrid* data, const std::string& subfolderName, const std::string& fileName);
    // No grid when the file does not exist (logged).
    static std::optional<ByteGrid> LoadData(const std::string& subfolderName, const std::string& fileName);
};

}  // namespace Voxquill
