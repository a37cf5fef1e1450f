#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

const TypeInfo& Component::GetType() const {
    const TypeInfo* info = registeredType();
    assert(info && "component type is not registered (LD_COMPONENT)");
    return *info;
}

void Component::ResolveType() const {
    type_ = TypeRegistry::Instance().TypeOf(*this);
    typeResolved_ = true;
}

namespace detail {
uint32_t RegisteredTypeCount() { return TypeRegistry::Instance().count(); }
uint32_t TypeIdOf(const TypeInfo& info) { return info.id; }
}  // namespace detail

}  // namespace engine
