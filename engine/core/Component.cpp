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
    const TypeInfo* info = TypeRegistry::Instance().TypeOf(*this);
    assert(info && "component type is not registered (LD_COMPONENT)");
    return *info;
}

}  // namespace engine
