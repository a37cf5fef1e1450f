#pragma once
// The character creator demo: the player draws a character's parts one step
// at a time, each on a kit rig of its own; the camera eases to each step's
// size, and after the last step the drawn parts are copied onto the bones
// of an animated character, which is shown a second later, spinning.
//
// Every step's kit controller calls MoveToNextStep when its drawing is
// placed. A step is an object holding one rig; only the current one is
// active. `_createdPartsData` has one entry per step, in the same order.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/UIEvent.h"
#include "src/meshkit/common/VoxquillController.h"
#include "src/meshkit/demo/CharacterPartData.h"

namespace Voxquill {

class CharacterCreatorController : public engine::Behaviour {
public:
    // Scene settings.
    engine::Ref<engine::Animator> _animatedCharacter;
    std::vector<CharacterPartData> _createdPartsData;
    std::vector<engine::Ref<VoxquillController>> _voxquillControllers;
    std::vector<engine::Ref<engine::GameObject>> _steps;

    // To the next step, or to the finish after the last one. Calls after
    // the finish change nothing.
    void MoveToNextStep();

    int currentStepIndex() const { return _currentStepIndex; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCurrentStep();
    void HidePreviousStep();
    void Finish();
    void AttachParts();
    void ShowFinalCharacter();
    engine::Coroutine CameraSizeSequence();
    engine::Coroutine FinalSequence();

    int _currentStepIndex = 0;
    std::vector<std::pair<engine::Ref<VoxquillController>, engine::ListenerId>> listeners_;
    engine::CoroutineHandle cameraSequence_;
};

}  // namespace Voxquill
