#pragma once
// The desktop's platform services, installed into Application at start-up:
// pages open in the browser through xdg-open (UrlOpener) and reachability
// comes from the system's interfaces (NetworkMonitor), or is NotReachable
// throughout with `offline` (the --offline switch).

namespace engine::platform {

void InstallDesktopServices(bool offline);

}  // namespace engine::platform
