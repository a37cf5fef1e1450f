#pragma once
// The tower demo: the kit rig draws one platform per step and moves along
// world z between steps; after the last one the platforms are gathered under
// the tower object, the rig goes away and the demo camera shows the tower
// spinning on its Rotator.
//
// MoveToNextStep is wired in scene data (the kit controller's OnFinish or a
// button). The kit raises OnFinish before it reports the placed result, so
// the last platform arrives after the tower has finished: a result reported
// then joins the tower at once.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/meshkit/common/VoxquillController.h"

namespace Voxquill {

class TowerBuildController : public engine::Behaviour {
public:
    static constexpr const char* kStepTextFormat = "You are drawing {0} platform from {1}";

    engine::Ref<VoxquillController> _voxquillController;
    float _stepPositionOffset = 0.0f;
    int _totalStepsCount = 0;
    engine::Ref<engine::GameObject> _demoCamera;
    engine::Ref<engine::GameObject> _createdTower;
    engine::Ref<engine::Text> _currentStepText;

    void MoveToNextStep();
    void FinishDrawing();

    const std::vector<engine::Ref<engine::GameObject>>& spawnedObjects() const { return _spawnedObjects; }
    int currentStep() const { return _currentStep; }
    bool isFinished() const { return finished_; }

    void Start() override;
    void OnDestroy() override;

private:
    void AddObjectToSpawnedArray(engine::GameObject* spawned);
    void MoveVoxquillToNewPosition();
    void JoinTower(engine::GameObject& platform);

    std::vector<engine::Ref<engine::GameObject>> _spawnedObjects;
    int _currentStep = 0;
    bool finished_ = false;
    bool listening_ = false;
};

}  // namespace Voxquill
