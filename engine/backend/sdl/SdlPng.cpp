/*
 * Converts between pixels and PNG bytes in memory by giving SDL_image streams instead of files.
 * Encoding goes through EncodeSurfacePng, whose stream callbacks append to a vector; EncodePng
 * first wraps raw pixels in a surface, and SaveSurfacePng passes the finished bytes on to be
 * written to disk. An empty result is the sign of failure throughout encoding, with the reason in
 * the error string. Decoding reads from the caller's bytes and returns tightly packed RGBA rows.
 */
#include "engine/backend/sdl/SdlPng.h"

#include "engine/core/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// An SDL stream that appends what is written to a byte vector.
size_t WriteToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // As with fwrite, the result counts items, not bytes: 10 items of 4 bytes append 40 bytes and
    // return 10.
    return count;
}
Sint64 VectorSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size()); }
// The position cannot move, since writes only append; whatever is asked, the answer is the end of
// the data.
Sint64 VectorSeek(SDL_RWops* rw, Sint64, int) { return VectorSize(rw); }
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseVectorStream(SDL_RWops* rw) {
    // Frees only the stream; the vector belongs to EncodeSurfacePng.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    // SDL trusts the given dimensions, so a short buffer would be read past its end. A 2 by 3
    // picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the pixels do not fill the picture";
        return {};
    }
    // SDL reads the pixels through a non-const pointer but does not write them.
    std::vector<std::uint8_t> pixels = rgba;
    // The surface borrows the pixel memory, so the vector must outlive it, and freeing the surface
    // leaves the vector alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return {};
    }
    std::vector<std::uint8_t> out = EncodeSurfacePng(surface, error);
    SDL_FreeSurface(surface);
    return out;
}

std::vector<std::uint8_t> EncodeSurfacePng(SDL_Surface* surface, std::string& error) {
    if (!surface) {
        error = "no surface";
        return {};
    }
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return {};
    }
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = ReadNothing;
    rw->write = WriteToVector;
    rw->close = CloseVectorStream;
    rw->hidden.unknown.data1 = &out;
    // The final 1 makes SDL_image close the stream, which runs CloseVectorStream, so it must not
    // be freed again here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = IMG_GetError();
        // Drops partly written bytes, which a caller would take for a finished picture.
        out.clear();
    } else if (out.empty()) {
        error = "the encoder wrote nothing";
    }
    return out;
}

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& path, std::string& error) {
    const std::vector<std::uint8_t> png = EncodeSurfacePng(surface, error);
    if (png.empty()) return false;
    return WriteFileAtomically(path, png, error);
}

bool DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // The loader leaves the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    // The outputs are first touched here, so a failed decode leaves the caller's values as they
    // were.
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch, static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine
