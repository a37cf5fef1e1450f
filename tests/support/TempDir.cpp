/*
 * Owns a uniquely named folder under the system's temporary directory.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "linedrive-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // With ec, a failed removal is ignored rather than thrown from the destructor.
    std::filesystem::remove_all(path, ec);
}

}  // namespace engine::test
