#pragma once
// A marker naming the object that releases this one (Caller). It does
// nothing by itself; levels keep it as a note for the designer.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Release : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Caller;  // scene data; unused
};
