// What the Windows tests share: scratch folders and whole-file reads in wide names.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace WindowsFiles {

namespace fs = std::filesystem;

inline std::string utf8(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

inline fs::path fromUtf8(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

inline std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void putFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder under the system's temporary one, removed with everything in it at the end.
class Scratch {
  public:
    explicit Scratch(const char* purpose)
        : folder(fs::temp_directory_path() /
                 (std::string(purpose) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    const fs::path& path() const { return folder; }

  private:
    fs::path folder;
};

} // namespace WindowsFiles
