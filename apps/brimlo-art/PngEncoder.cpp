/*
 * Converts a canvas to PNG bytes and PNG bytes to pixels through SDL_image, and combines the two
 * to cut and enlarge part of a file. Encoding writes to an SDL stream built here, whose callbacks
 * append to a byte vector, so the result stays in memory. Decoding reads from memory and settles
 * on one pixel layout whatever the PNG holds.
 */
#include "PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace brimlo::art {
namespace {

// An SDL stream that appends what is written to a byte vector.
size_t WriteToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // SDL passes an item size and an item count, so the bytes to append are their product, while
    // the return value counts items.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 VectorSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size()); }
// The stream can only grow, so a seek moves nothing and reports the end, whatever offset was asked
// for.
Sint64 VectorSeek(SDL_RWops* rw, Sint64, int) { return VectorSize(rw); }
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees the stream record alone; the vector belongs to EncodePng, which returns it after the
// stream is gone.
int CloseVectorStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Canvas& canvas, std::string& error) {
    std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    // The surface borrows these pixels without copying them, so rgba has to outlive it. RGBA32
    // means the byte order R, G, B, A on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), canvas.width(), canvas.height(), 32,
                                                              canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return {};
    }
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = ReadNothing;
    rw->write = WriteToVector;
    rw->close = CloseVectorStream;
    rw->hidden.unknown.data1 = &out;
    // The final 1 makes SDL_image close the stream, so it must not be closed again here. After a
    // failure the partial bytes are dropped, because an empty result is how callers recognise one.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = IMG_GetError();
        out.clear();
    }
    SDL_FreeSurface(surface);
    return out;
}

// The outputs are assigned only once loading and conversion have both succeeded, so on false they
// keep their earlier values.
bool DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // rgba is packed without padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch, static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(converted);
    return true;
}

int CropPng(const std::string& in, const std::string& out, int x, int y, int w, int h, std::ostream& err, int zoom) {
    std::ifstream file(in, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!DecodePng(bytes, width, height, rgba)) {
        err << "brimlo-art crop: " << in << " is not a PNG file\n";
        return 1;
    }
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    w = std::clamp(w, 1, width - x);
    h = std::clamp(h, 1, height - y);
    zoom = std::clamp(zoom, 1, 16);
    Canvas canvas(w * zoom, h * zoom, 1.0f, {0.0f, 0.0f});
    for (int j = 0; j < h * zoom; ++j)
        for (int i = 0; i < w * zoom; ++i) {
            // Integer division repeats each source pixel zoom times both ways: with zoom 4,
            // columns 0 to 3 read x and columns 4 to 7 read x + 1.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y + j / zoom) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + i / zoom)) * 4];
            const float a = p[3] / 255.0f;
            canvas.At(i, j) = glm::vec4(p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
        }
    std::string error;
    const std::vector<std::uint8_t> png = EncodePng(canvas, error);
    std::ofstream o(out, std::ios::binary);
    o.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !o) {
        err << "brimlo-art crop: " << out << " could not be written " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace brimlo::art
