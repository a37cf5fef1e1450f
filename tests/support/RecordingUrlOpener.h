#pragma once
// An opener for tests of code that opens pages: it records the URLs it is
// asked to open instead of starting a browser, and refuses what UrlOpener
// refuses.

#include <string>
#include <vector>

#include "engine/platform/services/UrlOpener.h"

namespace engine::platform {

class RecordingUrlOpener final : public UrlOpener {
public:
    RecordingUrlOpener() : UrlOpener("") {}
    bool Open(const std::string& url) override;

    std::vector<std::string> opened;
    bool succeed = true;  // what Open answers for an accepted URL
};

}  // namespace engine::platform
