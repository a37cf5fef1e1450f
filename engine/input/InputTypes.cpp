#include "engine/input/InputTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/input/KeyCode.h"

namespace engine {

void RegisterInputTypes(TypeRegistry&) {
    // The names come from KeyCodeName, so the scene format and the input
    // scripts spell keys the same way.
    std::vector<std::pair<std::string, int>> names;
    for (int k = 0; k < kKeyCodeCount; ++k) names.emplace_back(std::string(KeyCodeName(static_cast<KeyCode>(k))), k);
    EnumRegistry::Instance().Add(typeid(KeyCode), std::move(names));
}

}  // namespace engine
