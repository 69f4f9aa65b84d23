#include "engine/backend/sdl/SdlRenderBackend.h"

#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/backend/sdl/SdlPng.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

// The font every text is drawn in: a build setting (BRIMLO_FONT_PATH), the system's DejaVu Sans on
// the desktop, the copy packed with the page in the browser.
constexpr const char* kFontPath = BRIMLO_FONT_PATH;
// Uploads and rendered labels unused for this many frames are released.
constexpr std::int64_t kKeepFrames = 120;

static_assert(sizeof(Rgba8) == sizeof(SDL_Color));

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool present, SDL_Surface* target)
    : renderer_(renderer), present_(present), target_(target) {
    InstallSdlImageDecoder();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : prescaled_) SDL_DestroyTexture(t.texture);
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
    auto it = texts_.find(std::pair<std::string_view, int>(item.text, size));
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
        it = texts_.emplace(std::make_pair(item.text, size), r).first;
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
        if (c.a != 255 && BlendFillDirect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                                          static_cast<int>(y1), c))
            return;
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
    SDL_Rect src{static_cast<int>(std::lround(uv0.x * tw)), static_cast<int>(std::lround(uv0.y * th)),
                 std::max(1, static_cast<int>(std::lround((uv1.x - uv0.x) * tw))),
                 std::max(1, static_cast<int>(std::lround((uv1.y - uv0.y) * th)))};
    // A scaled copy reaching past the target's edges makes SDL's software renderer scale the whole
    // image into a fresh surface and blit that, every frame. The scaled image is kept instead and
    // blitted the same way: the same pixels without the allocation and the scaling.
    const int dx = static_cast<int>(x0), dy = static_cast<int>(y0), dw = static_cast<int>(x1 - x0),
              dh = static_cast<int>(y1 - y0);
    if (flip == SDL_FLIP_NONE && target_ && !clipped_ && (src.w != dw || src.h != dh) &&
        (dx < 0 || dy < 0 || dx + dw > target_->w || dy + dh > target_->h)) {
        if (SDL_Texture* scaled = Prescaled(*source, src.x, src.y, src.w, src.h, dw, dh)) {
            tex = scaled;
            src = SDL_Rect{0, 0, dw, dh};
        }
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Opaque pixels at full alpha need no blending: SDL then takes its plain stretch path.
    SDL_SetTextureBlendMode(tex, c.a == 255 && source->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// SDL's blended rectangle fill goes pixel by pixel through a generic loop: a full-screen dim layer
// costs it a millisecond. The same arithmetic over whole rows, which the compiler vectorises, paints
// the same pixels in a fraction of that. Only unclipped fills on a known ARGB8888 target take it.
bool SdlRenderBackend::BlendFillDirect(int x0, int y0, int x1, int y1, Rgba8 c) {
    if (!target_ || clipped_ || target_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, target_->w);
    y1 = std::min(y1, target_->h);
    if (x1 <= x0 || y1 <= y0) return true;
    // What SDL has queued paints first, so the painting order holds.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
    BlendFillArgb8888(static_cast<std::uint32_t*>(target_->pixels), target_->pitch, x0, y0, x1, y1, c);
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

void BlendFillArgb8888(std::uint32_t* pixels, int pitch, int x0, int y0, int x1, int y1, Rgba8 c) {
    // SDL's blend: premultiplied source plus destination times (255 - alpha), each product / 255.
    // Every channel is the same sum, so rows are handled as bytes; the byte order of the packed
    // pixel comes from the pixel itself.
    const unsigned a = c.a, inva = 255u - a;
    const std::uint32_t packed = (a << 24) | ((c.r * a / 255u) << 16) | ((c.g * a / 255u) << 8) | (c.b * a / 255u);
    std::uint8_t add[4];
    std::memcpy(add, &packed, 4);
    const auto scale = static_cast<std::uint16_t>(inva);
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = reinterpret_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch + x0 * 4;
        for (std::size_t i = 0; i < bytes; i += 4)
            for (std::size_t k = 0; k < 4; ++k) {
                // v / 255 for v up to 255 * 255, in 16 bits.
                const auto v = static_cast<std::uint16_t>(scale * row[i + k]);
                row[i + k] = static_cast<std::uint8_t>(((v + 1u + (v >> 8)) >> 8) + add[k]);
            }
    }
}

SDL_Texture* SdlRenderBackend::Prescaled(const Texture& source, int sx, int sy, int sw, int sh, int w, int h) {
    // Past a few target sizes a copy costs more memory than it saves time.
    if (static_cast<std::int64_t>(w) * h > 4 * static_cast<std::int64_t>(target_->w) * target_->h) return nullptr;
    const auto& px = source.pixels();
    if (px.empty()) return nullptr;
    Uploaded& u = prescaled_[{source.id(), source.version(), sx, sy, sw, sh, w, h}];
    u.lastFrame = frame_;
    if (u.texture) return u.texture;
    // The image as it was uploaded (see Upload), scaled once.
    SDL_Surface* original =
        SDL_CreateRGBSurfaceWithFormat(0, source.width(), source.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (original && scaled) {
        SDL_ConvertPixels(source.width(), source.height(), SDL_PIXELFORMAT_RGBA32, px.data(), source.width() * 4,
                          SDL_PIXELFORMAT_ARGB8888, original->pixels, original->pitch);
        // As SDL scales before such a blit: no blending, no modulation.
        SDL_SetSurfaceBlendMode(original, SDL_BLENDMODE_NONE);
        SDL_Rect from{sx, sy, sw, sh}, to{0, 0, w, h};
        if (SDL_BlitScaled(original, &from, scaled, &to) == 0) {
            u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (u.texture) SDL_UpdateTexture(u.texture, nullptr, scaled->pixels, scaled->pitch);
        }
    }
    if (original) SDL_FreeSurface(original);
    if (scaled) SDL_FreeSurface(scaled);
    if (!u.texture) prescaled_.erase({source.id(), source.version(), sx, sy, sw, sh, w, h});
    return u.texture;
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
    clipped_ = false;
    for (const DrawCommand& c : frame.commands) {
        if (c.clip != clip) {
            clip = c.clip;
            clipped_ = clip.has_value();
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
    std::erase_if(prescaled_, [&](auto& e) {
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
        const glm::ivec2 size = OutputSize();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) {
            captureError_ = SDL_GetError();
        } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            captureError_ = SDL_GetError();
        } else if (SaveSurfacePng(shot, capturePath_, captureError_)) {
            captureError_.clear();
        }
        if (shot) SDL_FreeSurface(shot);
        capturePath_.clear();
    }
    if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
