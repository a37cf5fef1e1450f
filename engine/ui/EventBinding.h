#pragma once
// One call a button or toggle makes when it fires, as scene data describes
// it: an operation of a component of the target object, with a constant
// argument, or (for toggles, with "dynamic": true) the toggle's new value.
//
//   {"target": {"ref": "ui"}, "method": "AddMoney", "int": 100}
//   {"target": {"ref": "ui"}, "component": "UIManager", "method": "TaptoPlay"}
//   {"target": {"ref": "panel"}, "method": "SetActive", "bool": false}
//
// Without "component" the first component whose type has the operation is
// called; "SetActive" on an object without such a component sets the
// object's own active flag. The constant used is the one matching the
// operation's argument type ("bool", "int", "float", "string" or "object").

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

struct EventBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    Ref<Object> objectArgument;
    bool dynamic = false;

    // Calls the operation; false, with an error in the log, when the target
    // is missing or has no such operation.
    bool Invoke(const Value* dynamicArgument = nullptr) const;
};

}  // namespace engine
