#include "engine/core/Component.h"

#include <stdexcept>
#include <string>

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
    // A type defined with LD_COMPONENT is known once its library's register
    // function has run; forgetting that call is a programming error.
    if (!info)
        throw std::logic_error(std::string("component type ") + typeid(*this).name() +
                               " is not registered: call its library's Register...Types function first");
    return *info;
}

void Component::ResolveType() const {
    // Asked again until found: a type may be registered after its first objects.
    type_ = TypeRegistry::Instance().TypeOf(*this);
    typeResolved_ = type_ != nullptr;
}

namespace detail {
uint32_t RegisteredTypeCount() { return TypeRegistry::Instance().count(); }
uint32_t TypeIdOf(const TypeInfo& info) { return info.id; }
}  // namespace detail

}  // namespace engine
