/*
 * Registers Caller as a field of Release and adds no behaviour.
 */
#include "src/props/Release.h"

#include "engine/core/TypeBuilder.h"

LD_COMPONENT(Release) { t.Field("Caller", &Release::Caller); }
