#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// owner goes.
#include <filesystem>
#include <string>

namespace brimlo {

class TempFolder {
public:
    // Makes "<tmp>/<prefix>XXXXXX"; on failure path() is empty and error() says why.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace brimlo
