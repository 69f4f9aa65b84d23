#pragma once
// A cut of a PNG file, enlarged, for looking closely at a picture.
#include <ostream>
#include <string>

namespace brimlo::art {

// Writes the rectangle (x, y, w, h) of one PNG file into another, each pixel `zoom` times as big;
// 0 on success.
int CropPng(const std::string& in, const std::string& out, int x, int y, int w, int h,
            std::ostream& err, int zoom = 1);

}  // namespace brimlo::art
