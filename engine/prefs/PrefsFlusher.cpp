/*
 * Passes each end-of-frame call to the calling thread's store, if any.
 */
#include "engine/prefs/PrefsFlusher.h"

#include "engine/prefs/PlayerPrefs.h"

namespace engine {

void PrefsFlusher::EndOfFrame() { PlayerPrefs::Save(); }

}  // namespace engine
