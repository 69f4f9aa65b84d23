#pragma once
// PNG bytes of a picture, written through the engine's SDL backend (SDL_image, which the game
// reads them with), and a cut of a PNG file for looking closely.
#include "Canvas.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace brimlo::art {

// Empty on failure, with the reason in `error`.
std::vector<std::uint8_t> EncodePng(const Canvas& canvas, std::string& error);
// Decodes PNG bytes to straight 8-bit RGBA; false when they are not a PNG.
bool DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& rgba);

// Writes the rectangle (x, y, w, h) of one PNG file into another, each pixel `zoom` times as big;
// 0 on success.
int CropPng(const std::string& in, const std::string& out, int x, int y, int w, int h, std::ostream& err, int zoom = 1);

}  // namespace brimlo::art
