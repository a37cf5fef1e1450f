/*
 * Exposes only the bindings in `calls` to scene data, not code listeners.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(ButtonClickedEvent) { r.Field("calls", &ButtonClickedEvent::calls); }
LD_RECORD(ToggleEvent) { r.Field("calls", &ToggleEvent::calls); }

}  // namespace engine
