/*
 * The offline flag is set before the monitor is registered, so the first reachability query
 * through Application already honours it.
 */
#include "engine/platform/services/DesktopServices.h"

#include <memory>

#include "engine/platform/services/NetworkMonitor.h"
#include "engine/platform/services/UrlOpener.h"

namespace engine::platform {

void InstallDesktopServices(bool offline) {
    UrlOpener::Install(std::make_shared<UrlOpener>());
    NetworkMonitor::ForceOffline(offline);
    NetworkMonitor::Install();
}

}  // namespace engine::platform
