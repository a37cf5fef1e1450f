/*
 * Turns the mesh of the MeshFilter on the same object into flat-shaded triangles for one camera.
 * Render takes the vertices to world space, passes them through the material's wind, then takes
 * them to view space; shading comes from the world positions, sorting depth from the view ones.
 * The coloured corners go to ViewTriangles, which draws on the context's device. material()
 * replaces sharedMaterial with a private copy, so Render needs to read only that one field.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ViewTriangles.h"

namespace engine {

LD_COMPONENT(MeshRenderer) {
    t.Base<Renderer>();
    t.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    t.Field("material", &MeshRenderer::sharedMaterial);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
    t.Field("castShadows", &MeshRenderer::castShadows);
}

// If sharedMaterial has been pointed elsewhere since the last call, it no longer matches instance_
// and a new copy is made from it. With no material set, a default one is cloned.
Material* MeshRenderer::material() {
    if (instance_ && instance_ == sharedMaterial) return instance_.get();
    Material* copy = sharedMaterial ? sharedMaterial->Clone() : Material().Clone();
    instance_ = Ref<Material>(copy);
    sharedMaterial = instance_;
    return copy;
}

Vector3 MeshRenderer::LightDirection() { return glm::normalize(Vector3(-0.4f, 0.6f, -0.7f)); }

Bounds MeshRenderer::bounds() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    const Mesh* mesh = f ? f->mesh() : nullptr;
    if (!mesh || mesh->vertices.empty()) return Renderer::bounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    Bounds b;
    // The box starts from a real vertex, so whatever a default Bounds holds cannot widen the
    // result.
    const Vector3 first(m * Vector4(mesh->vertices.front(), 1));
    b.SetMinMax(first, first);
    for (const auto& v : mesh->vertices) b.Encapsulate(Vector3(m * Vector4(v, 1)));
    return b;
}

void MeshRenderer::Render(const RenderContext& ctx) const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    const Mesh* mesh = f ? f->mesh() : nullptr;
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return;
    const Material* mat = sharedMaterial.get();
    const Color base = mat ? mat->color : Color::White();
    // Colours are looked up by vertex index below, so they count only when there is exactly one
    // per vertex.
    const bool useVertexColors = (!mat || mat->vertexColors) && mesh->colors.size() == mesh->vertices.size();
    const bool lit = !mat || mat->lit;

    const Matrix4x4 m = transform().localToWorldMatrix();
    std::vector<Vector3> world(mesh->vertices.size()), view(mesh->vertices.size());
    for (size_t i = 0; i < world.size(); ++i) world[i] = Vector3(m * Vector4(mesh->vertices[i], 1.0f));
    // Wind comes before the view transform, so the face normals and the drawn corners both follow
    // the moved vertices.
    if (mat) mat->wind.Apply(world, mesh->colors, Time::time());
    for (size_t i = 0; i < world.size(); ++i) view[i] = ctx.view.WorldToView(world[i]);
    const Vector3 light = LightDirection();
    const Vector3 toCamera = ctx.view.rotation * Vector3(0, 0, -1);

    struct Tri {
        float depth;
        int a, b, c;
        float shade;
    };
    std::vector<Tri> tris;
    tris.reserve(mesh->triangles.size() / 3);
    const int count = mesh->vertexCount();
    // A single vertex alpha below 1 is enough to have the whole mesh sorted.
    bool seeThrough = base.a < 1.0f;
    if (useVertexColors)
        for (const Color& vc : mesh->colors) seeThrough = seeThrough || vc.a < 1.0f;
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        // An index outside the vertex list drops its whole triangle instead of reading past the
        // arrays.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        float shade = 1.0f;
        if (lit) {
            Vector3 nrm = glm::cross(world[b] - world[a], world[c] - world[a]);
            const float len = glm::length(nrm);
            // A triangle without area has no normal, and dividing by its zero length would spoil
            // the shade.
            if (len <= 0) continue;
            nrm /= len;
            // Two-sided: the face seen from the camera is the one lit.
            if (glm::dot(nrm, toCamera) < 0) nrm = -nrm;
            // The 0.35 is ambient light that faces turned from the light keep; a dot product of
            // 0.5 gives 0.35 + 0.325 = 0.675.
            shade = 0.35f + 0.65f * std::max(0.0f, glm::dot(nrm, light));
        }
        tris.push_back({(view[a].z + view[b].z + view[c].z) / 3.0f, a, b, c, shade});
    }
    // The depth buffer sorts opaque faces; see-through ones blend over what
    // is behind them, so they go far to near.
    if (seeThrough)
        std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });

    // Flat faces: each triangle its own corners, in its shade.
    ViewTriangles out(ctx.view);
    // Corners are not shared between triangles, because a vertex takes a different shade in each
    // face it belongs to.
    out.Reserve(tris.size() * 3, tris.size());
    for (const Tri& t : tris) {
        int corner[3];
        int k = 0;
        for (int vi : {t.a, t.b, t.c}) {
            Color c = base;
            if (useVertexColors) {
                const Color& vc = mesh->colors[static_cast<size_t>(vi)];
                c = {c.r * vc.r, c.g * vc.g, c.b * vc.b, c.a * vc.a};
            }
            // Shade leaves alpha alone, so lighting does not change how see-through a face is.
            c = {c.r * t.shade, c.g * t.shade, c.b * t.shade, c.a};
            corner[k++] = out.Add(view[static_cast<size_t>(vi)], RenderDevice::ToSdl(c));
        }
        out.Triangle(corner[0], corner[1], corner[2]);
    }
    out.Draw(ctx.device, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
