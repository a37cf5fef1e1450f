#pragma once
// Holds the constant force of its object until the drive: the force is
// switched off before the first frame and on by cfEnable, which the line
// drawer calls on the first of these it finds when the line is finished.
// The key R reloads the scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ConstantForce2D;
}

class EnableConstantForce2D : public engine::Behaviour {
public:
    engine::Ref<engine::ConstantForce2D> cf;  // the force on this object, fetched before the first frame

    void cfEnable();
    // Reloads the active scene at the end of this frame.
    void RestartLevel();

    void Start() override;
    void Update() override;
};
