#pragma once
// PNG files as bytes in memory, written and read by SDL_image: for tools that make pictures
// without a window (the art generator).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Straight-alpha RGBA rows, top to bottom, to PNG bytes; empty with `error` set on failure.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);
// PNG bytes to straight-alpha RGBA; false when they are not a readable PNG.
bool DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
