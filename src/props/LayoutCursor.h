#pragma once
// Lays sprites out in a grid before its first frame: 12 columns by 4 rows,
// 1.2 units apart across and 1.7 down, one new object per sprite named after
// it. Sprites beyond the 48 cells are left out.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class LayoutCursor : public engine::Behaviour {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 4;
    static constexpr float kColumnStep = 1.2f;
    static constexpr float kRowStep = 1.7f;

    std::vector<engine::Ref<engine::Sprite>> sprites;  // scene data

    void Start() override;
};
