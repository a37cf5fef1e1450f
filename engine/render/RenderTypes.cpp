/*
 * Makes the render types known to a type registry and teaches the asset cache to load sprites from
 * files. RegisterRenderTypes is the entry point; the list given to the macro below becomes the
 * DefineRenderTypes function that it calls.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/AssetCache.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindSway.h"

namespace engine {

LD_DEFINE_TYPES(DefineRenderTypes,
    AnimatedProperty, AnimationKey, TransformCurve, AnimationClip, AnimatorParameter, AnimatorState, Animator, CameraClearFlags, Camera, Light2D, LineTextureMode,
    LineAlignment, LineRenderer, Material, IndexFormat, Mesh, MeshFilter, MeshRenderer, ParticleBurst,
    ParticleSystem, Rect, RenderTexture, Renderer, SpriteRenderer, WindSway);

void RegisterRenderTypes(TypeRegistry& registry) {
    // The core types go in before the render types, some of which derive from core classes such as
    // Behaviour.
    RegisterCoreTypes(registry);
    DefineRenderTypes(registry);
    // Scene fields naming "sprites/x.svg" or "sprites/x.png" land here.
    AssetCache::RegisterLoader(typeid(Sprite), [](const std::filesystem::path& file, std::string* error) {
        // Ownership moves from the sprite pointer to an Asset pointer; a null result stays null.
        return std::unique_ptr<Asset>(Sprite::FromFile(file, 100.0f, error).release());
    });
}

}  // namespace engine
