/*
 * Cuts a rectangle out of a PNG file and writes it enlarged as a new one. The bytes are decoded to
 * RGBA, the rectangle is fitted to the picture, and its pixels are repeated into a canvas that is
 * then encoded. A failure is reported on the given stream and returns 1.
 */
#include "PngCrop.h"

#include "Canvas.h"
#include "engine/backend/sdl/SdlPng.h"
#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace brimlo::art {

int CropPng(const std::string& in, const std::string& out, int x, int y, int w, int h,
            std::ostream& err, int zoom) {
    std::ifstream file(in, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!engine::DecodePng(bytes, width, height, rgba)) {
        err << "brimlo-art crop: " << in << " is not a PNG file\n";
        return 1;
    }
    // The corner is fitted before the size, as the room left depends on it: in a picture 100 wide,
    // x = 150 and w = 30 become 99 and 1.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    w = std::clamp(w, 1, width - x);
    h = std::clamp(h, 1, height - y);
    zoom = std::clamp(zoom, 1, 16);
    Canvas canvas(w * zoom, h * zoom, 1.0f, {0.0f, 0.0f});
    for (int j = 0; j < h * zoom; ++j)
        for (int i = 0; i < w * zoom; ++i) {
            const std::uint8_t* p =
                &rgba[(static_cast<std::size_t>(y + j / zoom) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x + i / zoom)) *
                      4];
            // The decoded colours are straight, and the canvas takes them multiplied by alpha.
            const float a = p[3] / 255.0f;
            canvas.At(i, j) = glm::vec4(p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
        }
    std::string error;
    const std::vector<std::uint8_t> png =
        engine::EncodePng(canvas.width(), canvas.height(), canvas.ToRgba8(), error);
    if (png.empty() || !engine::WriteFileAtomically(out, png, error)) {
        err << "brimlo-art crop: " << out << " could not be written " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace brimlo::art
