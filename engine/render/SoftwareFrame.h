#pragma once
// The software draw calls of one frame on a 32-bit ARGB surface, recorded
// and then run band by band: every call that reaches a band of rows is drawn
// into it, in order, in a buffer that stays in the cache, and the finished
// band is streamed to the surface. A 1080 x 1920 frame does not fit in any
// cache, and drawing call by call fetched its rows from memory again for
// every sprite.
//
// 3D triangles test and write depth in a band's own buffer beside its
// pixels. Depth lasts until ClearDepth: a run that leaves depth behind keeps
// it in a buffer of the target's size for the next run, except at the end
// of a frame, after which depth starts clear.
//
// Images are borrowed: they must outlive the next Run.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DepthVertex.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SoftwareImage.h"
#include "engine/render/TexturedRaster.h"

namespace engine {

class SoftwareFrame {
public:
    explicit SoftwareFrame(SDL_Surface* target);  // not owned

    // One colour over `rect`; NONE replaces the pixels (SoftwareRaster::FillRect).
    void Fill(const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend);
    // Indexed triangles, untextured when `image` is null (SoftwareRaster,
    // TexturedRaster::DrawTriangles); the vertices are copied.
    void Triangles(const SDL_Rect& clip, const SoftwareImage* image, const SDL_Vertex* vertices, const int* indices,
                   int indexCount, SDL_BlendMode blend);
    void Blit(const SDL_Rect& clip, const SoftwareImage& image, int x, int y, const Tint& tint, SDL_BlendMode blend);
    void Quad(const SDL_Rect& clip, const SoftwareImage& image, const SDL_FPoint corners[4], const AffineMap& map,
              const Tint& tint, SDL_BlendMode blend);
    // Depth-tested triangles (SoftwareRaster::FillDepthTriangles); the
    // vertices are copied.
    void DepthTriangles(const SDL_Rect& clip, const DepthVertex* vertices, const int* indices, int indexCount,
                        SDL_BlendMode blend);
    // Depth in `rect` back to farthest. Nothing to do, and nothing recorded,
    // while no 3D triangle has been drawn since the whole depth was cleared.
    void ClearDepth(const SDL_Rect& rect);

    bool empty() const { return commands_.empty(); }
    // Draws what was recorded and forgets it. `frameEnds`: nothing of this
    // frame follows, so its depth need not be kept.
    void Run(bool frameEnds = false);

    static constexpr int kBandRows = 64;  // 1080 pixels wide: about 270 KB, in a core's L2

private:
    enum class Kind { Fill, Triangles, Blit, Quad, DepthTriangles, ClearDepth };
    struct Command {
        Kind kind = Kind::Fill;
        SDL_Rect clip{};
        int top = 0, bottom = 0;  // rows it may touch
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        const SoftwareImage* image = nullptr;
        // Fill, ClearDepth: rect (and colour). Blit: x, y. Quad: corners and map.
        SDL_Rect rect{};
        SDL_Color color{};
        Tint tint;
        SDL_FPoint corners[4]{};
        AffineMap map;
        // Triangles: per band, indices [begin, end) into bandIndices_[band]
        // (into vertices_, or depthVertices_ for DepthTriangles).
        int firstRange = 0;
    };
    struct Range {
        int begin, end;
    };

    // False when the command cannot reach the target.
    bool Add(Command& c, int top, int bottom);
    bool Add(Command& c, float top, float bottom);
    static Command Make(Kind kind, const SDL_Rect& clip, SDL_BlendMode blend, const SoftwareImage* image = nullptr);
    int Bands() const { return (height_ + kBandRows - 1) / kBandRows; }
    // Records a triangle command: each triangle (or strip quad) goes to the
    // bands its rows reach.
    template <class Vertex>
    void AddTriangles(Kind kind, const SDL_Rect& clip, const SoftwareImage* image, const Vertex* vertices,
                      const int* indices, int indexCount, SDL_BlendMode blend, std::vector<Vertex>& store);

    SDL_Surface* target_;
    int width_, height_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<DepthVertex> depthVertices_;
    std::vector<float> bandDepth_;               // the band being drawn; +inf is farthest
    std::vector<float> depth_;                   // width x height: depth kept between runs
    bool depthKept_ = false;                     // depth_ holds what the next run starts from
    bool depthDirty_ = false;                    // as recorded: written since the whole depth was last cleared
    std::vector<std::vector<int>> bandIndices_;  // indices into vertices_
    std::vector<Range> ranges_;
    std::vector<uint32_t> band_;  // the band being drawn
};

}  // namespace engine
