/*
 * Collects the platforms the kit reports and counts the steps that scene events announce. Start
 * subscribes to the kit's results; MoveToNextStep then either moves the rig and rebuilds its
 * canvas or, at the last step, calls FinishDrawing. finished_ splits the collecting in two:
 * platforms reported before it is set wait in _spawnedObjects until FinishDrawing parents them,
 * later ones are parented on arrival.
 */
#include "src/meshkit/demo/TowerBuildController.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "src/meshkit/demo/Rotator.h"

using Voxquill::TowerBuildController;

LD_COMPONENT_NAMED(TowerBuildController, "Voxquill.TowerBuildController") {
    t.Field("_voxquillController", &TowerBuildController::_voxquillController);
    t.Field("_stepPositionOffset", &TowerBuildController::_stepPositionOffset);
    t.Field("_totalStepsCount", &TowerBuildController::_totalStepsCount);
    t.Field("_demoCamera", &TowerBuildController::_demoCamera);
    t.Field("_createdTower", &TowerBuildController::_createdTower);
    t.Field("_currentStepText", &TowerBuildController::_currentStepText);
    t.Method("MoveToNextStep", &TowerBuildController::MoveToNextStep);
    t.Method("FinishDrawing", &TowerBuildController::FinishDrawing);
}

namespace Voxquill {
namespace {

// "{0}" and "{1}" of the format, filled with plain decimal integers.
std::string StepText(int step, int total) {
    // Step 2 of 5 gives "You are drawing 2 platform from 5". Only the first occurrence of each
    // slot is filled.
    std::string text = TowerBuildController::kStepTextFormat;
    const auto fill = [&text](const std::string& slot, int value) {
        if (const auto at = text.find(slot); at != std::string::npos)
            text.replace(at, slot.size(), std::to_string(value));
    };
    fill("{0}", step);
    fill("{1}", total);
    return text;
}

}  // namespace

void TowerBuildController::Start() {
    _spawnedObjects.clear();
    if (!_voxquillController) {
        engine::Debug::LogError("TowerBuildController._voxquillController is not set");
        return;
    }
    _voxquillController->OnFinalObjectSpawned.Add(this, &TowerBuildController::AddObjectToSpawnedArray);
    // Remembers that the subscription was made, so OnDestroy removes it only then.
    listening_ = true;
}

void TowerBuildController::OnDestroy() {
    if (listening_ && _voxquillController)
        _voxquillController->OnFinalObjectSpawned.Remove(this, &TowerBuildController::AddObjectToSpawnedArray);
    listening_ = false;
}

void TowerBuildController::AddObjectToSpawnedArray(engine::GameObject* spawned) {
    if (!spawned) return;
    // Late platforms are listed too, so spawnedObjects() also holds those that join after the
    // finish.
    _spawnedObjects.emplace_back(spawned);
    if (finished_) JoinTower(*spawned);
}

void TowerBuildController::MoveToNextStep() {
    if (finished_) return;
    ++_currentStep;
    // With a total of 3 the first two calls move the rig and the third finishes. A total of 0 or 1
    // finishes on the first call.
    if (_currentStep >= _totalStepsCount) {
        FinishDrawing();
        return;
    }
    MoveVoxquillToNewPosition();
    if (_currentStepText) _currentStepText->SetText(StepText(_currentStep, _totalStepsCount));
}

void TowerBuildController::MoveVoxquillToNewPosition() {
    if (!_voxquillController) return;
    VoxquillController& kit = *_voxquillController;
    engine::Transform& rig = kit.transform();
    // The move has to come first: the canvas reads its world position while it spawns its pixels.
    rig.SetPosition(rig.position() + engine::Vector3{0, 0, _stepPositionOffset});
    // The canvas keeps the pixel centres it spawned with, and the listener
    // the canvas's distance from the camera: both are set up again where
    // the rig stands now, or the next platform could not be painted.
    if (!kit._pixelDrawer) return;
    // This spawns a fresh set of pixels, so nothing painted for the last platform carries over.
    kit._pixelDrawer->Initialize({kit._scale, kit._pixelsInRowAmount, kit._columnsAmount});
    engine::Camera* camera = kit.GetRenderCamera();
    if (kit._inputListener && camera)
        kit._inputListener->Initialize(engine::Ref<engine::Camera>(camera),
                                       kit._pixelDrawer->transform().position().z - camera->transform().position().z);
}

void TowerBuildController::JoinTower(engine::GameObject& platform) {
    // The true keeps the platform's world pose, so it stays where it was drawn.
    if (_createdTower) platform.transform().SetParent(&_createdTower->transform(), true);
}

void TowerBuildController::FinishDrawing() {
    // Scene data can call this directly as well as through MoveToNextStep, so it has a guard of
    // its own.
    if (finished_) return;
    finished_ = true;
    // The references are tested because a platform may have been destroyed since it was reported.
    for (const auto& platform : _spawnedObjects)
        if (platform) JoinTower(*platform);
    if (_voxquillController) _voxquillController->gameObject().SetActive(false);
    if (_demoCamera) _demoCamera->SetActive(true);
    if (_createdTower)
        if (auto* rotator = _createdTower->GetComponent<Rotator>()) rotator->SetEnabled(true);
}

}  // namespace Voxquill
