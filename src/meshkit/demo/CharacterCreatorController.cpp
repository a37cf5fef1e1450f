/*
 * Walks through a list of drawing steps, driven by the rigs' OnFinish events, and then assembles
 * the character. One index, _currentStepIndex, selects the step object, the part whose camera size
 * applies and the step to hide; it only grows, and it equals the step count once the sequence has
 * finished. Awake subscribes and shows step 0, each finish advances the index, and the last one
 * copies the parts before the delayed reveal starts. OnDestroy takes the subscriptions back.
 */
#include "src/meshkit/demo/CharacterCreatorController.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "src/meshkit/demo/Rotator.h"

using Voxquill::CharacterCreatorController;

LD_COMPONENT_NAMED(CharacterCreatorController, "Voxquill.CharacterCreatorController") {
    t.Field("_animatedCharacter", &CharacterCreatorController::_animatedCharacter);
    t.Field("_createdPartsData", &CharacterCreatorController::_createdPartsData);
    t.Field("_voxquillControllers", &CharacterCreatorController::_voxquillControllers);
    t.Field("_steps", &CharacterCreatorController::_steps);
    t.Method("MoveToNextStep", &CharacterCreatorController::MoveToNextStep);
}

namespace Voxquill {

namespace {
constexpr const char* kWho = "CharacterCreatorController: ";
}

void CharacterCreatorController::Awake() {
    // A mismatch is only reported. Surplus parts are still copied at the end, because AttachParts
    // runs over the parts and not the steps.
    if (_createdPartsData.size() != _steps.size())
        engine::Debug::LogWarning(std::string(kWho) + std::to_string(_steps.size()) + " steps but " +
                                      std::to_string(_createdPartsData.size()) +
                                      " parts; a step without a part keeps "
                                      "the camera and adds nothing",
                                  this);
    // The listener is stored in another object's event, so it captures a Ref that it can test when
    // called; a bare this could dangle.
    engine::Ref<CharacterCreatorController> self(this);
    for (const auto& controller : _voxquillControllers) {
        // Empty slots are skipped. List each controller once, as a second listener would advance a
        // second step on the same finish.
        if (!controller) continue;
        const engine::ListenerId id = controller->OnFinish.AddListener([self] {
            if (self) self->MoveToNextStep();
        });
        listeners_.emplace_back(controller, id);
    }
    ShowCurrentStep();
}

void CharacterCreatorController::OnDestroy() {
    for (auto& [controller, id] : listeners_)
        if (controller) controller->OnFinish.RemoveListener(id);
    listeners_.clear();
}

void CharacterCreatorController::MoveToNextStep() {
    // With three steps the index runs 0, 1, 2, and the third finish takes it to 3, where Finish
    // runs once. With no steps, 0 >= 0 returns at once and Finish never runs.
    const int count = static_cast<int>(_steps.size());
    // The finish has happened: a late OnFinish (a rig left in multiple
    // drawing mode, a second binding) must not step past the end.
    if (_currentStepIndex >= count) return;
    ++_currentStepIndex;
    if (_currentStepIndex == count) {
        Finish();
        return;
    }
    ShowCurrentStep();
    HidePreviousStep();
}

void CharacterCreatorController::ShowCurrentStep() {
    if (_currentStepIndex >= static_cast<int>(_steps.size())) return;
    // One easing at a time: a step finished before the last one's camera
    // easing ended takes the camera over from where it is.
    StopCoroutine(cameraSequence_);
    cameraSequence_ = StartCoroutine(CameraSizeSequence());
    if (auto& step = _steps[static_cast<size_t>(_currentStepIndex)]) step->SetActive(true);
}

void CharacterCreatorController::HidePreviousStep() {
    // HidePreviousStep has to run after the index has advanced; from Finish with three steps,
    // index 3 hides _steps[2]. Without this guard, index 0 would give -1, which becomes a huge
    // size_t.
    if (_currentStepIndex == 0) return;
    if (auto& step = _steps[static_cast<size_t>(_currentStepIndex - 1)]) step->SetActive(false);
}

void CharacterCreatorController::Finish() {
    AttachParts();
    HidePreviousStep();
    StartCoroutine(FinalSequence());
}

void CharacterCreatorController::AttachParts() {
    for (size_t i = 0; i < _createdPartsData.size(); ++i) {
        const CharacterPartData& part = _createdPartsData[i];
        if (!part.CreatedPartPivotObject) {
            engine::Debug::LogWarning(
                std::string(kWho) + "part " + std::to_string(i) + " has no CreatedPartPivotObject; it is left out",
                this);
            continue;
        }
        const engine::Transform& pivot = part.CreatedPartPivotObject->transform();
        for (const auto& bone : part.TargetBoneRoot) {
            if (!bone) {
                engine::Debug::LogWarning(
                    std::string(kWho) + "part " + std::to_string(i) + " names a missing bone; that copy is left out",
                    this);
                continue;
            }
            // The order matters. The copy first gets the pivot's world rotation and scale while it
            // has no parent, then joins the bone with its world pose kept, and only then snaps to
            // the bone's origin. For a pivot of world scale 2 and an unrotated bone of world scale
            // 0.5, the local scale becomes 4 and the part still measures 2.
            engine::GameObject* copy =
                engine::Instantiate(*part.CreatedPartPivotObject, pivot.position(), pivot.rotation());
            copy->transform().SetLocalScale(pivot.lossyScale());
            // Makes the copy active even when the pivot object itself was switched off.
            copy->SetActive(true);
            copy->transform().SetParent(&bone->transform(), true);
            copy->transform().SetLocalPosition({0, 0, 0});
        }
    }
}

void CharacterCreatorController::ShowFinalCharacter() {
    if (!_animatedCharacter) {
        engine::Debug::LogWarning(std::string(kWho) + "_animatedCharacter is not set; there is no character to show",
                                  this);
        return;
    }
    _animatedCharacter->SetEnabled(true);
    engine::Transform& t = _animatedCharacter->transform();
    t.SetPosition({0, 0, 0});
    // Applied after the parts are attached, so copies parented to the character's bones shrink
    // with it.
    t.SetLocalScale({0.5f, 0.5f, 1});
    if (auto* rotator = _animatedCharacter->GetComponent<Rotator>()) rotator->SetEnabled(true);
}

engine::Coroutine CharacterCreatorController::CameraSizeSequence() {
    // The index is read once and the target kept in a local, so a later step does not redirect
    // this easing; ShowCurrentStep stops it and starts another from the current size.
    const auto index = static_cast<size_t>(_currentStepIndex);
    if (index >= _createdPartsData.size()) co_return;
    engine::Ref<engine::Camera> camera(engine::Camera::main());
    if (!camera) {
        engine::Debug::LogWarning(std::string(kWho) + "no main camera to size", this);
        co_return;
    }
    const float start = camera->orthographicSize;
    const float target = _createdPartsData[index].CameraSize;
    // Single-precision steps of 0.01 from 0: a hundred of them stay just
    // under 1, so this takes 101 frames and ends a hair short of the target.
    float t = 0;
    while (t < 1) {
        // Tested again after each wait, because the camera can be destroyed while the coroutine is
        // suspended.
        if (!camera) co_return;
        // Going from size 5 to 3, the first pass writes 5 and t = 0.5 gives 4.
        camera->orthographicSize = start + (target - start) * std::clamp(t, 0.0f, 1.0f);
        t += 0.01f;
        co_await engine::NextFrame{};
    }
}

engine::Coroutine CharacterCreatorController::FinalSequence() {
    co_await engine::WaitForSeconds{1.0f};
    ShowFinalCharacter();
}

}  // namespace Voxquill
