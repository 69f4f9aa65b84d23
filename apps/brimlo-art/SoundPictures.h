#pragma once
// A picture of the content folder's sounds to judge them by eye: each clip's waveform and a
// spectrogram (time across, pitch up on a log scale, loudness as brightness).
#include <filesystem>
#include <ostream>

namespace brimlo::art {

int DrawSoundPictures(const std::filesystem::path& content, const std::filesystem::path& png, std::ostream& err);

}  // namespace brimlo::art
