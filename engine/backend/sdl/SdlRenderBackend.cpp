#include "engine/backend/sdl/SdlRenderBackend.h"

#include "engine/backend/sdl/SdlOffscreen.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Uploads and rendered labels unused for this many frames are released.
constexpr std::int64_t kKeepFrames = 120;

static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool present) : renderer_(renderer), present_(present) {
    InstallSdlImageDecoder();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

glm::ivec2 SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
    Uploaded& u = textures_[texture.id()];
    u.lastFrame = frame_;
    if (u.texture && u.version == texture.version()) return u.texture;
    const auto& px = texture.pixels();
    if (px.empty()) return nullptr;
    if (!u.texture) {
        // ARGB8888 is where SDL's software blitters have their fast paths.
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                      texture.height());
        if (!u.texture) return nullptr;
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    }
    std::vector<std::uint8_t> argb(px.size());
    SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, px.data(), texture.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), texture.width() * 4);
    SDL_UpdateTexture(u.texture, nullptr, argb.data(), texture.width() * 4);
    u.version = texture.version();
    return u.texture;
}

TTF_Font* SdlRenderBackend::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (fontMissing_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        fontMissing_ = true;
        Debug::LogError(fmt::format("text: SDL_ttf could not start: {}", TTF_GetError()));
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(kFontPath, pixelSize);
    if (!f) {
        fontMissing_ = true;
        Debug::LogError(fmt::format("text: font '{}' could not be opened: {}", kFontPath, TTF_GetError()));
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

void SdlRenderBackend::DrawText(const TextItem& item) {
    const int size = std::max(1, static_cast<int>(std::lround(item.fontSize)));
    auto key = std::make_pair(item.text, size);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = Font(size);
        if (!font) return;
        // Rendered white once, tinted per draw.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, item.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return;
        RenderedText r;
        r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        r.w = surface->w;
        r.h = surface->h;
        SDL_FreeSurface(surface);
        if (!r.texture) return;
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), r).first;
    }
    RenderedText& r = it->second;
    r.lastFrame = frame_;
    const int col = static_cast<int>(item.alignment) % 3, row = static_cast<int>(item.alignment) / 3;
    const float boxW = item.rectMax.x - item.rectMin.x, boxH = item.rectMax.y - item.rectMin.y;
    const float x = item.rectMin.x + (boxW - static_cast<float>(r.w)) * 0.5f * static_cast<float>(col);
    const float y = item.rectMin.y + (boxH - static_cast<float>(r.h)) * 0.5f * static_cast<float>(row);
    SDL_SetTextureColorMod(r.texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(r.texture, item.color.a);
    const SDL_FRect dst{x, y, static_cast<float>(r.w), static_cast<float>(r.h)};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

// Single-colour screen-aligned rectangles go through the blitter, which is several times faster
// than the software triangle rasteriser; other quads stay triangles.
bool SdlRenderBackend::Blittable(const Vertex* v) {
    const Rgba8 c = v[0].color;
    if (!(v[1].color == c && v[2].color == c && v[3].color == c)) return false;
    const glm::vec2 top = v[1].position - v[0].position, side = v[3].position - v[0].position;
    const float w = glm::length(top), h = glm::length(side);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see: the blit skips it
    if (std::abs(glm::dot(top, side)) > 1e-3f * w * h) return false;  // sheared
    if (glm::length(v[2].position - v[1].position - side) > 1e-2f) return false;
    // The uv box must be axis aligned on the quad: u along the top edge, v down the side.
    if (v[0].uv.y != v[1].uv.y || v[0].uv.x != v[3].uv.x || v[2].uv.x != v[1].uv.x || v[2].uv.y != v[3].uv.y)
        return false;
    // Only unrotated, unmirrored ones: SDL's rotating blit is slower than its triangles.
    return std::abs(top.y) < 1e-3f && top.x > 0.0f && side.y > 0.0f;
}

void SdlRenderBackend::BlitQuad(const Vertex* v, SDL_Texture* tex, const Texture* source) {
    const Rgba8 c = v[0].color;
    const glm::vec2 top = v[1].position - v[0].position, side = v[3].position - v[0].position;
    const float w = glm::length(top), h = glm::length(side);
    if (w < 1e-3f || h < 1e-3f) return;
    const glm::vec2 centre = (v[0].position + v[2].position) * 0.5f;
    // Whole-pixel edges, rounded edge by edge: quads that share an edge (a sliced image's nine
    // parts, tiles) then share it on screen too, with no gap or overlap between them.
    const float x0 = std::round(centre.x - w * 0.5f), x1 = std::round(centre.x + w * 0.5f);
    const float y0 = std::round(centre.y - h * 0.5f), y1 = std::round(centre.y + h * 0.5f);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex || source->solidWhite()) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    int flip = SDL_FLIP_NONE;
    glm::vec2 uv0 = v[0].uv, uv1 = v[2].uv;
    if (uv0.x > uv1.x) {
        std::swap(uv0.x, uv1.x);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (uv0.y > uv1.y) {
        std::swap(uv0.y, uv1.y);
        flip |= SDL_FLIP_VERTICAL;
    }
    const float tw = static_cast<float>(source->width()), th = static_cast<float>(source->height());
    const SDL_Rect src{static_cast<int>(std::lround(uv0.x * tw)), static_cast<int>(std::lround(uv0.y * th)),
                       std::max(1, static_cast<int>(std::lround((uv1.x - uv0.x) * tw))),
                       std::max(1, static_cast<int>(std::lround((uv1.y - uv0.y) * th)))};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Opaque pixels at full alpha need no blending: SDL then takes its plain stretch path.
    SDL_SetTextureBlendMode(tex, c.a == 255 && source->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::ResetTexture(SDL_Texture* tex) {
    if (!tex) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawRun(const DrawList& frame, const DrawCommand& c, SDL_Texture* tex, std::uint32_t fromQuad,
                               std::uint32_t toQuad) {
    if (fromQuad >= toQuad) return;
    ResetTexture(tex);
    const Vertex* v = frame.vertices.data() + c.firstVertex;
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, tex, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride,
                          tex ? &v->uv.x : nullptr, stride, static_cast<int>(toQuad * 4),
                          frame.indices.data() + c.firstIndex + fromQuad * 6, static_cast<int>((toQuad - fromQuad) * 6),
                          4);
}

void SdlRenderBackend::DrawQuads(const DrawList& frame, const DrawCommand& c, SDL_Texture* tex) {
    const std::uint32_t count = c.vertexCount / 4;
    std::uint32_t runStart = 0;
    for (std::uint32_t q = 0; q < count; ++q) {
        const Vertex* v = frame.vertices.data() + c.firstVertex + q * 4;
        if (!Blittable(v)) continue;
        // Blits are immediate: the pending triangles go first to keep the painting order.
        DrawRun(frame, c, tex, runStart, q);
        BlitQuad(v, tex, c.texture);
        runStart = q + 1;
    }
    DrawRun(frame, c, tex, runStart, count);
}

void SdlRenderBackend::Paint(const DrawList& frame) {
    ++frame_;
    const Rgba8 clear = Rgba8::From(frame.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    std::optional<ClipRect> clip;
    for (const DrawCommand& c : frame.commands) {
        if (c.clip != clip) {
            clip = c.clip;
            if (clip) {
                const SDL_Rect r{clip->min.x, clip->min.y, clip->max.x - clip->min.x, clip->max.y - clip->min.y};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
        }
        if (c.kind == DrawCommand::Kind::Text) {
            DrawText(frame.texts[c.text]);
            continue;
        }
        SDL_Texture* tex = c.texture ? Upload(*c.texture) : nullptr;
        if (c.texture && !tex) continue;
        if (c.quads) {
            DrawQuads(frame, c, tex);
            continue;
        }
        ResetTexture(tex);
        const Vertex* v = frame.vertices.data() + c.firstVertex;
        constexpr int stride = static_cast<int>(sizeof(Vertex));
        SDL_RenderGeometryRaw(renderer_, tex, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                              stride, tex ? &v->uv.x : nullptr, stride, static_cast<int>(c.vertexCount),
                              frame.indices.data() + c.firstIndex, static_cast<int>(c.indexCount), 4);
    }
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
    std::erase_if(textures_, [&](auto& e) {
        if (frame_ - e.second.lastFrame <= kKeepFrames) return false;
        SDL_DestroyTexture(e.second.texture);
        return true;
    });
    std::erase_if(texts_, [&](auto& e) {
        if (frame_ - e.second.lastFrame <= kKeepFrames) return false;
        SDL_DestroyTexture(e.second.texture);
        return true;
    });
}

void SdlRenderBackend::CaptureNextFrame(std::filesystem::path path) {
    capturePath_ = std::move(path);
    captureError_ = "pending";
}

void SdlRenderBackend::Submit(const DrawList& frame) {
    Paint(frame);
    if (!capturePath_.empty()) {
        if (capturePath_.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(capturePath_.parent_path(), ec);
        }
        const glm::ivec2 size = OutputSize();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) {
            captureError_ = SDL_GetError();
        } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            captureError_ = SDL_GetError();
        } else if (IMG_SavePNG(shot, capturePath_.string().c_str()) != 0) {
            captureError_ = IMG_GetError();
        } else {
            captureError_.clear();
        }
        if (shot) SDL_FreeSurface(shot);
        capturePath_.clear();
    }
    if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
