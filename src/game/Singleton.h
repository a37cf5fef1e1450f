#pragma once
// The singletons of the game scene keep a class-wide `instance`: the first
// live one takes it on creation; a second one removes its own component (not
// its object) and stays out. An instance whose scene was unloaded is missing,
// so the component of a freshly loaded scene takes over.

#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"

// True when `self` is now the instance; false when it has removed itself.
template <class T>
bool TakeInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        engine::Destroy(&self);
        return false;
    }
    instance = &self;
    return true;
}
