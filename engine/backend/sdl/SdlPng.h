#pragma once
// PNG files as bytes in memory, written and read by SDL_image: for tools that make pictures
// without a window (the art generator).
#include <cstdint>
#include <string>
#include <filesystem>
#include <vector>

struct SDL_Surface;

namespace engine {

// A surface to PNG bytes; empty with `error` set on failure.
std::vector<std::uint8_t> EncodeSurfacePng(SDL_Surface* surface, std::string& error);
// A surface into a PNG file, whole or not at all (see engine/core/AtomicFile.h).
bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& path, std::string& error);

// Straight-alpha RGBA rows, top to bottom, to PNG bytes; empty with `error` set on failure.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);
// PNG bytes to straight-alpha RGBA; false when they are not a readable PNG.
bool DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
