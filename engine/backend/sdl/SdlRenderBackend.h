#pragma once
// Paints draw lists with an SDL_Renderer (a window's, or a software one on a surface).
#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;
struct TextItem;
struct DrawCommand;
struct Vertex;

class SdlRenderBackend final : public IRenderBackend {
public:
    // Does not own the renderer; `present` shows each frame (off for offscreen surfaces). `target`
    // is the surface a software renderer draws on, when known: blended fills then go straight to it.
    SdlRenderBackend(SDL_Renderer* renderer, bool present, SDL_Surface* target = nullptr);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    glm::ivec2 OutputSize() const override;
    void Submit(const DrawList& frame) override;
    // Paints without presenting; Submit is Paint then present.
    void Paint(const DrawList& frame);
    // The next submitted frame is read back from the renderer and written to a PNG before it is shown.
    void CaptureNextFrame(std::filesystem::path path);
    // Empty once the capture succeeded; the error otherwise (or "pending" before the frame).
    const std::string& captureError() const { return captureError_; }

private:
    SDL_Texture* Upload(const Texture& texture);
    void DrawText(const TextItem& text);
    void DrawQuads(const DrawList& frame, const DrawCommand& c, SDL_Texture* tex);
    static void ResetTexture(SDL_Texture* tex);
    static bool Blittable(const Vertex* v);
    void BlitQuad(const Vertex* v, SDL_Texture* tex, const Texture* source);
    void DrawRun(const DrawList& frame, const DrawCommand& c, SDL_Texture* tex, std::uint32_t fromQuad,
                 std::uint32_t toQuad);
    TTF_Font* Font(int pixelSize);
    bool BlendFillDirect(int x0, int y0, int x1, int y1, Rgba8 c);
    SDL_Texture* Prescaled(const Texture& source, int sx, int sy, int sw, int sh, int w, int h);

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::int64_t lastFrame = 0;
    };
    struct RenderedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::int64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    bool present_;
    SDL_Surface* target_;
    bool clipped_ = false;
    std::int64_t frame_ = 0;
    std::map<std::uint64_t, Uploaded> textures_;
    // Looked up by a view of the label, so drawing a known label allocates nothing.
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view at = a.first, bt = b.first;
            return at != bt ? at < bt : a.second < b.second;
        }
    };
    std::map<std::pair<std::string, int>, RenderedText, TextKeyLess> texts_;
    std::map<int, TTF_Font*> fonts_;
    // Scaled copies of images drawn reaching past the target's edges, by texture, version, source
    // rectangle and size.
    std::map<std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int>, Uploaded> prescaled_;
    bool fontMissing_ = false;
    std::filesystem::path capturePath_;
    std::string captureError_;
};

// Blends one colour over the pixels [x0, x1) x [y0, y1) of an ARGB8888 image exactly as SDL's
// software renderer blends a filled rectangle (the rectangle must lie inside the image).
void BlendFillArgb8888(std::uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, Rgba8 c);

}  // namespace engine
