#pragma once
// The error raised for a bad scene, prefab or asset file: it names the file,
// the JSON path and what was expected there.

#include <stdexcept>
#include <string>

namespace engine {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
