/*
 * Maps a folder and file name to a path under the persistent data folder and hands the grid to the
 * file format code. Saving and loading both go through GetPath, so the name checks run before
 * either touches the disk.
 */
#include "src/meshkit/common/MeshDataSaveController.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "src/meshkit/common/DpdFormat.h"

namespace Voxquill {

namespace {
void CheckName(const std::string& name, const char* what, bool isFileName) {
    const std::filesystem::path p(name);
    // An embedded zero byte would cut the path short once it reaches the system as a C string.
    bool bad = name.empty() || p.is_absolute() || name.find('\0') != std::string::npos;
    if (isFileName && name.find('/') != std::string::npos) bad = true;
    // Compares whole path components, so "a..b" is accepted while "x/../y" is refused.
    for (const auto& part : p)
        if (part == "..") bad = true;
    if (bad) throw DpdError(std::string("Mesh Loader : refused ") + what + " \"" + name + "\": it must name a place inside the data folder");
}
}  // namespace

std::pair<std::filesystem::path, std::filesystem::path> MeshDataSaveController::GetPath(
    const std::string& subfolderName, const std::string& fileName) {
    CheckName(subfolderName, "folder name", false);
    CheckName(fileName, "file name", true);
    // Joining with an absolute right-hand path would discard the data folder, which is why
    // CheckName has to run first.
    const std::filesystem::path folder = engine::Application::persistentDataPath() / subfolderName;
    // The extension is appended as text, so "level.1" becomes "level.1.dpd" and keeps its own dot.
    return {folder, folder / (fileName + _fileExtension)};
}

void MeshDataSaveController::SaveData(const ByteGrid* data, const std::string& subfolderName,
                                      const std::string& fileName) {
    const auto [folder, file] = GetPath(subfolderName, fileName);
    if (!std::filesystem::is_directory(folder)) {
        engine::Debug::LogWarning(engine::LogText("Mesh Loader : current path was not founded \nCreating new folder..."));
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw DpdError(folder.string() + ": cannot create the folder: " + ec.message());
    }
    // Tested after the folder step, so a null grid can still leave a new, empty folder behind.
    if (!data) {
        engine::Debug::LogWarning("Saved data is null");
        return;
    }
    DpdFormat::Write(file, *data);
}

std::optional<ByteGrid> MeshDataSaveController::LoadData(const std::string& subfolderName, const std::string& fileName) {
    const auto [folder, file] = GetPath(subfolderName, fileName);
    if (!std::filesystem::exists(file)) {
        engine::Debug::LogError(engine::LogText("Current file is not exists , file path :\n").Value(file.string()));
        // An empty result means only that the file is missing; a damaged one throws from Read.
        return std::nullopt;
    }
    return DpdFormat::Read(file);
}

}  // namespace Voxquill
