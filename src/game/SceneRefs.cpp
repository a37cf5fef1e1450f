/*
 * Finds the readable type name used in missing-reference errors, preferring the registered one.
 */
#include "src/game/SceneRefs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Reflection.h"

std::string SceneTypeName(std::type_index type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type)) return info->name;
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}
