// Input scripts from arbitrary bytes: read, then every event delivered as a
// replay would at its last frame. A bad script must end in a FileError.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/FileError.h"
#include "engine/core/io/JsonReader.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::ScriptedInput script =
            engine::ScriptedInput::FromJson(engine::JsonReader::Parse(text, "fuzz.json"), "fuzz.json");
        std::vector<engine::InputEvent> events;
        script.Poll(script.lastFrame(), events);
    } catch (const engine::FileError&) {}
    return 0;
}
