#pragma once
// Holds the mesh that the MeshRenderer on the same object draws.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    Ref<Mesh> sharedMesh;

    Mesh* mesh() const { return sharedMesh.get(); }
    void SetMesh(Mesh* m) { sharedMesh = Ref<Mesh>(m); }
};

}  // namespace engine
