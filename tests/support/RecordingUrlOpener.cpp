/*
 * Web URLs are recorded in call order, even when succeed is false; others are logged and answered
 * false.
 */
#include "tests/support/RecordingUrlOpener.h"

#include "engine/core/Debug.h"

namespace engine::platform {

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsWebUrl(url)) {
        Debug::LogError("OpenURL refused a URL that is not http(s): " + url);
        return false;
    }
    opened.push_back(url);
    return succeed;
}

}  // namespace engine::platform
