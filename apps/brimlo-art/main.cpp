// brimlo-art: writes the game's pictures, skeletons, tiles and sounds into the content folder,
// checks the committed ones, and draws a contact sheet of them.
#include "ArtFiles.h"
#include "ArtBook.h"
#include "ContactSheet.h"
#include "PngCrop.h"
#include "SoundPictures.h"
#include "engine/core/ArgReader.h"

#include <filesystem>
#include <iostream>
#include <limits>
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
    std::filesystem::path content = std::filesystem::path(BRIMLO_SOURCE_DIR) / "content";
    std::vector<std::string> rest;
    for (engine::ArgReader r({argv + 1, argv + argc}); !r.Done(); r.Next()) {
        const std::string& a = r.Current();
        // The option and its folder may stand before or after the command. Whatever is not
        // recognised lands in rest in its original order, so rest[0] is the command and later
        // entries are its arguments.
        if (a == "--content" && r.Value()) {
            content = r.Current();
        } else if (a == "--help" || a == "help") {
            std::cout << kUsage;
            return 0;
        } else {
            rest.push_back(a);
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
        // Both commands start from the same full drawing, so check compares the folder with
        // exactly the files that write would put there.
        brimlo::art::DrawEverything(book);
        std::string error;
        // A drawing error ends both commands before the content folder is written or compared.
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
        // Differences go to standard error, one per line, and exit code 1 tells a calling script
        // about them.
        for (const std::string& d : differences) std::cerr << "brimlo-art check: " << d << "\n";
        if (!differences.empty()) {
            std::cerr << "brimlo-art check: run `brimlo-art write` and commit the result\n";
            return 1;
        }
        std::cout << "brimlo-art check: " << files.files().size() << " files as the generator makes them\n";
        return 0;
    }
    // The command, two paths and four numbers make 7 entries; ZOOM makes 8.
    if (command == "crop" && (rest.size() == 7 || rest.size() == 8)) {
        // Whole numbers only: a malformed one is refused with the usage (it used to end the program).
        std::vector<int> n;
        // The numbers start at index 3. One that does not parse is left out, so n ends up too
        // short, the size test below fails, and control falls through to the usage text and exit
        // code 2.
        for (std::size_t i = 3; i < rest.size(); ++i)
            if (const auto v = engine::ParseWhole(rest[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                n.push_back(static_cast<int>(*v));
        // With 8 entries n holds 5 numbers and n[4] is the zoom. With 7 it holds only 4, so n[4]
        // must not be read and the zoom is 1.
        if (n.size() == rest.size() - 3)
            return brimlo::art::CropPng(rest[1], rest[2], n[0], n[1], n[2], n[3], std::cerr, n.size() == 5 ? n[4] : 1);
    }
    if (command == "sounds" && rest.size() == 2) return brimlo::art::DrawSoundPictures(content, rest[1], std::cerr);
    if (command == "sheet" && rest.size() == 2) return brimlo::art::DrawContactSheet(content, rest[1], std::cerr);
    std::cerr << kUsage;
    return 2;
}
