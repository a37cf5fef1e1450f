/*
 * Registers the part type and the step record with the engine's type system, so that scene data
 * can give a part by its text label and fill in a step's four fields.
 */
#include "src/meshkit/demo/CharacterPartData.h"

#include "engine/core/TypeBuilder.h"

// Scene data knows a type by the label on the left, so changing one breaks the data that uses it.
LD_ENUM(Voxquill::PartType, {{"None", Voxquill::PartType::None},
                             {"Head", Voxquill::PartType::Head},
                             {"Body", Voxquill::PartType::Body},
                             {"UpperHand", Voxquill::PartType::UpperHand},
                             {"LowerHand", Voxquill::PartType::LowerHand},
                             {"UpperLeg", Voxquill::PartType::UpperLeg},
                             {"LowerLeg", Voxquill::PartType::LowerLeg},
                             {"Weapon", Voxquill::PartType::Weapon},
                             {"Tail", Voxquill::PartType::Tail}});

LD_RECORD(Voxquill::CharacterPartData) {
    r.Field("Type", &Voxquill::CharacterPartData::Type);
    r.Field("CameraSize", &Voxquill::CharacterPartData::CameraSize);
    r.Field("CreatedPartPivotObject", &Voxquill::CharacterPartData::CreatedPartPivotObject);
    r.Field("TargetBoneRoot", &Voxquill::CharacterPartData::TargetBoneRoot);
}
