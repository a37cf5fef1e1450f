#pragma once
// Source-to-copy mapping used while copying objects, so that references that
// point inside the copied tree are remapped to the copy.

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    void Add(const Object* source, Object* copy) { map_[source] = copy; }
    Object* Find(const Object* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (!ref.raw()) return;
        if (Object* copy = Find(static_cast<const Object*>(ref.raw()))) ref = Ref<T>(static_cast<T*>(copy));
    }
    size_t size() const { return map_.size(); }
    void Reserve(size_t n) { map_.reserve(n); }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
