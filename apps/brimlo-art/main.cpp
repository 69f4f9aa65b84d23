// brimlo-art: writes the game's pictures, skeletons, tiles and sounds into the content folder,
// checks the committed ones, and draws a contact sheet of them.
#include "ArtFiles.h"
#include "ArtBook.h"
#include "ContactSheet.h"
#include "PngCrop.h"
#include "SoundPictures.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: brimlo-art write [--content DIR]   draw everything into the content folder\n"
    "       brimlo-art check [--content DIR]   exit 1 when the content folder differs from what write makes\n"
    "       brimlo-art sheet PNG [--content DIR]  draw the contact sheet of the content folder's art\n"
    "       brimlo-art sounds PNG [--content DIR]  draw each sound's waveform and spectrogram\n"
    "       brimlo-art crop IN.png OUT.png X Y W H [ZOOM]  cut a rectangle out of a picture, enlarged (for looking closely)\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path content = std::filesystem::path(BRIMLO_SOURCE_DIR) / "content";
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            content = args[++i];
        } else if (args[i] == "--help" || args[i] == "help") {
            std::cout << kUsage;
            return 0;
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string& command = rest[0];
    if (command == "write" || command == "check") {
        brimlo::art::Book book;
        brimlo::art::ArtFiles& files = book.files;
        brimlo::art::DrawEverything(book);
        std::string error;
        if (!files.ok(error)) {
            std::cerr << "brimlo-art: " << error << "\n";
            return 1;
        }
        if (command == "write") {
            if (!files.Write(content, error)) {
                std::cerr << "brimlo-art: " << error << "\n";
                return 1;
            }
            std::cout << "brimlo-art: wrote " << files.files().size() << " files under " << content.string() << "\n";
            return 0;
        }
        const std::vector<std::string> differences = files.Differences(content);
        for (const std::string& d : differences) std::cerr << "brimlo-art check: " << d << "\n";
        if (!differences.empty()) {
            std::cerr << "brimlo-art check: run `brimlo-art write` and commit the result\n";
            return 1;
        }
        std::cout << "brimlo-art check: " << files.files().size() << " files as the generator makes them\n";
        return 0;
    }
    if (command == "crop" && (rest.size() == 7 || rest.size() == 8))
        return brimlo::art::CropPng(rest[1], rest[2], std::stoi(rest[3]), std::stoi(rest[4]), std::stoi(rest[5]), std::stoi(rest[6]), std::cerr,
                                    rest.size() == 8 ? std::stoi(rest[7]) : 1);
    if (command == "sounds" && rest.size() == 2) return brimlo::art::DrawSoundPictures(content, rest[1], std::cerr);
    if (command == "sheet" && rest.size() == 2) return brimlo::art::DrawContactSheet(content, rest[1], std::cerr);
    std::cerr << kUsage;
    return 2;
}
