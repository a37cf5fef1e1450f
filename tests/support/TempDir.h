#pragma once
// A fresh, empty folder per test, removed with everything in it when the
// test ends, so stores never leak between tests.

#include <filesystem>

namespace engine::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace engine::test
