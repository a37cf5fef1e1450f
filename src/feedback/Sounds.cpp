/*
 * Registers the scene-edited fields of a sound entry, leaving out the run-time source.
 */
#include "src/feedback/Sounds.h"

#include "engine/core/TypeBuilder.h"

LD_RECORD(Sounds) {
    r.Field("Name", &Sounds::Name);
    r.Field("clip", &Sounds::clip);
    r.Field("loop", &Sounds::loop);
    r.Field("vol", &Sounds::vol);
}
