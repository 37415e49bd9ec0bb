// Finds built-in assets by name in the assets folder next to the program, and reads them through
// SDL's file reading (which also reads from inside a phone's application package).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class AssetPath {
public:
    // The folder that holds the assets; by default "assets" next to the running binary.
    static void setRoot(const std::string& dir);
    static const std::string& root();

    // Full path of asset `name` with the first extension that exists ("png", "xml", ...), or nullopt.
    static std::optional<std::string> find(const std::string& name,
                                           std::initializer_list<const char*> extensions);

    // Whole file through SDL_RWops; nullopt when it cannot be opened or read.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);
    // The file's first `bytes` bytes (fewer when it is shorter); nullopt when it cannot be opened.
    static std::optional<std::vector<std::uint8_t>> readPrefix(const std::string& path, size_t bytes);
};

}  // namespace eng
