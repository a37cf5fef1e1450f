#pragma once
// A constant argument for an operation called by name (button bindings,
// delayed calls): nothing, a bool, an integer, a float, a text or an object.

#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

}  // namespace engine
